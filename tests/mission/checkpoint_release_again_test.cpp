// Checkpoints released more than once, and the first checkpoint of a chain: an objective task takes one child of
// its checkpoint away per release while any is left and goes on without one; the first link, created before the
// level manager's first frame has taken the player's animator, still plays its animations on it.
#include "checkpoint_fixture.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

// Describes small levels as JSON, loads them and releases their first checkpoint, then checks what
// is left of it. The setup helpers edit the description, so they have to run before loadLevel; the
// walking and stepping come after it. A release comes from a body entering the volume at kSpot or
// from a direct call to PerformAction. Results are read from the child names under Chain/CP, the
// completed objective count, the visible chain links, the player's animator and the error count.
const Vec3 kSpot(6, 1, 0);

class ReleasedAgain : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        // No test here reports more than three times, so the fourth objective stays open and the
        // level is never completed underway.
        untimedObjectives({"Go", "Go", "Go", "Done"});
    }
    // Keys in extra override the defaults, because update runs after them. Children are numbered
    // from Child1 in order, so the names still present tell which ones a release took.
    Json taskLink(const std::string& kind, int children, Json extra = Json::object()) {
        Json fields{{"checkPointType", "ObjectiveTask"}, {"objectiveTaskType", kind}, {"AutoAction", true}, {"ObjectiveName", "Go"}};
        fields.update(extra);
        Json link = checkpointObject("CP", kSpot, fields);
        for (int i = 0; i < children; ++i) link["children"].push_back(Json{{"name", "Child" + std::to_string(i + 1)}});
        return link;
    }
    // Only a fresh entry releases the checkpoint again, so the player first walks out 5 units
    // along z and then back in.
    void reenter() {
        walkTo(Vec3(kSpot.x, 1, -5));
        walkTo(kSpot);
        step(2);
    }
    // Needs the checkpoint itself to exist, so it can't be asked once the chain has moved past CP.
    std::vector<std::string> childrenOfCP() {
        std::vector<std::string> names;
        for (const GameObject* c : at("Chain/CP").children()) names.push_back(c->name());
        return names;
    }
};

TEST_F(ReleasedAgain, TheLastLinkTakesOneChildPerReleaseAndReportsAlsoWithoutAny) {
    // The chain has a single link: with no next checkpoint to move on to, CP stays after a release
    // and can be entered again.
    addChain("Chain", {taskLink("None", 2)});
    loadLevel();
    startPlay();
    walkTo(kSpot);
    step(2);
    EXPECT_EQ(childrenOfCP(), (std::vector<std::string>{"Child2"}));
    EXPECT_EQ(level().ObjectiveCompleted, 1);
    reenter();
    EXPECT_TRUE(childrenOfCP().empty());
    EXPECT_EQ(level().ObjectiveCompleted, 2);
    reenter();
    EXPECT_EQ(level().ObjectiveCompleted, 3) << "a release without a child left still reports";
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(ReleasedAgain, ASecondEntryBeforeTheDelayedReportTakesTheNextChildAndTheChainStepsOnOnce) {
    // The 3 second delay keeps CP in place long enough for a second entry before the first report.
    addChain("Chain", {taskLink("OnlyAnimation", 1, {{"ObjectiveCompletionDelay", 3}, {"ActionAnimationName", "Place"}}),
                       checkpointObject("Next", Vec3(40, 1, 40), {}), checkpointObject("Last", Vec3(40, 1, 50), {})});
    loadLevel();
    startPlay();
    walkTo(kSpot);
    step(2);
    EXPECT_TRUE(childrenOfCP().empty());
    reenter();  // no child left: nothing to take, the task runs again
    // Still zero, because both entries fit inside the 3 second delay of the first.
    EXPECT_EQ(level().ObjectiveCompleted, 0);
    // Three seconds are 180 frames, so 200 outlast the delays of both entries. A count of 1
    // therefore means the second report was dropped, not that it is still to come.
    step(200);
    EXPECT_EQ(level().ObjectiveCompleted, 1) << "the second delayed report went with the checkpoint";
    EXPECT_TRUE(shown("Chain/Next"));
    EXPECT_FALSE(shown("Chain/Last"));
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(ReleasedAgain, TwoReleasesInOneFrameTakeTwoChildren) {
    addChain("Chain", {taskLink("None", 3)});
    loadLevel();
    startPlay();
    // No step runs between the two calls, so Child1 is still listed when the second one picks. If
    // that call took Child1 again, Child2 would survive as well.
    checkpoint("Chain/CP").PerformAction();  // the first child's destruction waits for the end of the frame
    checkpoint("Chain/CP").PerformAction();
    step();
    EXPECT_EQ(childrenOfCP(), (std::vector<std::string>{"Child3"}));
    EXPECT_EQ(level().ObjectiveCompleted, 2);
}

TEST_F(ReleasedAgain, ACarReleasingAPickOrPlaceAgainAndAgainFindsNoChildAndFailsNothing) {
    addChain("Chain", {taskLink("PickORPlace", 1, {{"trigger", "Vehicle"}}), checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    // Each pass drives the car in and out again, so the next pass counts as a new entry.
    for (int i = 0; i < 3; ++i) {
        putCar(kSpot, 4);
        putCar(Vec3(30, 1, 30), 4);
    }
    EXPECT_TRUE(childrenOfCP().empty());
    // The empty child list proves only the first entry; three log lines prove that the car passed
    // the trigger check every time.
    EXPECT_EQ(world.log().count("In Trigger Enter with right playerCar"), 3u);
    EXPECT_EQ(level().ObjectiveCompleted, 0);
    EXPECT_FALSE(shown("Chain/Next"));
    EXPECT_EQ(world.errorCount(), 0u);
}

// ---- the first checkpoint of a chain ----

class FirstLink : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        // One report leaves "Done" open, so the level does not complete when the first link does
        // its job.
        untimedObjectives({"Go", "Done"});
    }
    // Next lies far from where the player walks, so it becomes visible only through CP handing
    // over to it.
    void firstLink(const Json& fields) {
        addChain("Chain", {checkpointObject("CP", kSpot, fields), checkpointObject("Next", Vec3(40, 1, 40), {})});
    }
    // The state a layer plays or blends into.
    std::string heading(int layer) {
        // During a blend currentState still names the state being left, so the target has to be
        // asked for first; it is empty when no blend runs.
        const std::string next = playerAnimator().nextState(layer);
        return next.empty() ? playerAnimator().currentState(layer) : next;
    }
    // Takes away both the level's reference to the animator and all components of the player
    // model, so that neither can supply one. Call it before loadLevel, since it edits the level
    // description.
    void withoutPlayerAnimator() {
        levelFields().erase("playeraforanim");
        Json& components = object("playerModel")["components"];
        components = Json::array();
    }
};

TEST_F(FirstLink, AnAnimationCheckpointPlaysOnThePlayerAndGivesTheControlsBack) {
    firstLink({{"checkPointType", "animation"}, {"AutoAction", true}, {"animationname", "Wave"}, {"layerno", 0},
               {"timeafteranim", 1}});
    loadLevel();
    startPlay();
    walkTo(kSpot);
    EXPECT_EQ(heading(0), "Wave");
    // The 1 second after the animation is 60 frames; two more let the chain move on.
    step(62);
    EXPECT_TRUE(shown("Chain/Next")) << "the chain moves on";
    EXPECT_TRUE(controlsGiven());
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(FirstLink, APickOrPlaceReachesItsObjectSwap) {
    firstLink({{"checkPointType", "ObjectiveTask"}, {"objectiveTaskType", "PickORPlace"}, {"AutoAction", true},
               {"ObjectiveName", "Go"}, {"ObjectiveCompletionDelay", 3}, {"ActionDelay", 2}, {"ActionAnimationName", "Pick"},
               {"PostionToCheckpoint", true}, {"RotationToCheckpoint", true},
               {"BeforeActionObject", {{"ref", "cp.before"}}}, {"AfterActionObject", {{"ref", "cp.after"}}}});
    loadLevel();
    startPlay();
    walkTo(kSpot);
    // After 45 frames the blend is over, so the current state of layer 5 can be checked directly.
    // The 150 that follow make 195, past the action delay (2 s, 120 frames) and the report (3 s,
    // 180 frames).
    step(45);
    EXPECT_EQ(playerAnimator().currentState(5), "Pick");
    step(150);
    EXPECT_TRUE(shown("Props/After"));
    EXPECT_FALSE(shown("Props/Before"));
    EXPECT_EQ(level().ObjectiveCompleted, 1);
    EXPECT_TRUE(shown("Chain/Next"));
}

TEST_F(FirstLink, ReleasedInTheLevelsFirstFrameItTakesTheAnimatorTheManagerIsAboutToTake) {
    // The player starts on the checkpoint's own spot, so the release needs no walk. There is no
    // startPlay either, as the release has to fall in the first frame after loading.
    levelFields()["PlayerInitialPosition"] = Json{{"ref", "cp.spotStart"}};
    levelRoot()["children"].push_back(Json{{"id", "cp.spotStart"}, {"name", "SpotStart"}, {"position", {kSpot.x, 1, kSpot.z}}});
    firstLink({{"checkPointType", "ObjectiveTask"}, {"objectiveTaskType", "OnlyAnimation"}, {"AutoAction", true},
               {"ObjectiveName", "Go"}, {"ObjectiveCompletionDelay", 1}, {"ActionAnimationName", "Place"}});
    loadLevel();
    world.step(0.025f);  // a first frame with a physics step: the player starts inside, released before any update
    // Makes sure the player really set the checkpoint off in this frame; otherwise the animation
    // check below would say nothing about the early release.
    ASSERT_EQ(checkpoint("Chain/CP").triggeringObject(), &player());
    EXPECT_EQ(heading(5), "Place");
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(FirstLink, WithoutAnyPlayerAnimatorOnlyTheAnimationIsLeftOut) {
    withoutPlayerAnimator();
    firstLink({{"checkPointType", "animation"}, {"AutoAction", true}, {"animationname", "Wave"}, {"paraname", "sitting"},
               {"val", true}, {"timebeforeanim", 1}, {"timeafteranim", 1}});
    loadLevel();
    startPlay();
    walkTo(kSpot);
    EXPECT_FALSE(controlsGiven());
    // One second before and one after the animation make 120 frames: both waits still run although
    // there is nothing to play.
    step(125);
    EXPECT_TRUE(shown("Chain/Next"));
    EXPECT_TRUE(controlsGiven()) << "the controls come back";
    EXPECT_TRUE(world.log().contains("no player animator, the animation is skipped"));
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(FirstLink, WithoutAnyPlayerAnimatorAPickOrPlaceStillSwapsAndReports) {
    withoutPlayerAnimator();
    firstLink({{"checkPointType", "ObjectiveTask"}, {"objectiveTaskType", "PickORPlace"}, {"AutoAction", true},
               {"ObjectiveName", "Go"}, {"ObjectiveCompletionDelay", 1.5}, {"ActionDelay", 1}, {"ActionAnimationName", "Pick"},
               {"AfterActionObject", {{"ref", "cp.after"}}}});
    loadLevel();
    startPlay();
    walkTo(kSpot);
    // The swap is due after 60 frames and the report after 90, so 100 cover both without an
    // animator.
    step(100);
    EXPECT_TRUE(shown("Props/After"));
    EXPECT_EQ(level().ObjectiveCompleted, 1);
    EXPECT_EQ(world.errorCount(), 0u);
}

}  // namespace
