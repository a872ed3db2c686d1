// The eight checkpoint actions: how long each runs before the chain steps on, which of them take the controls
// and give them back, and the timelines and object switches of each.
#include "checkpoint_fixture.h"
#include "mission/level_roles.h"
#include "platform/packages/screen_fader.h"
#include "platform/render/camera.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

// Plays the checkpoint actions in a short chain and checks, frame by frame, when the chain steps
// on, who has the controls and which props, cameras and animator states change. A test describes
// the first link as JSON, adds the chain, loads the level and starts play, in that order. It then
// calls release, which puts the player into the link and returns the frame from which the timeline
// counts at 60 frames a second, so 3 s is r + 180. Stepping on shows Chain/Next and removes
// Chain/CP, and steps the checkpoint had not reached by then don't happen.
const Vec3 kSpot(6, 1, 0);

class Actions : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        untimedObjectives({"Go", "Go", "Done"});
    }
    // `fields` on the first link, a plain link far away after it (or nothing: the first link is the last).
    void chainOf(Json fields, bool lastLink = false) {
        std::vector<Json> links{checkpointObject("CP", kSpot, fields)};
        // Next lies far from the player's way, so it can become active without being entered and
        // adds nothing of its own to the result.
        if (!lastLink) links.push_back(checkpointObject("Next", Vec3(40, 1, 40), {}));
        addChain("Chain", links);
    }
    // Puts the player in the first link and returns the frame in which the checkpoint was released.
    std::int64_t release() {
        // Keeps the player's height and moves it across the floor only. The release is noticed
        // some frames later, so the caller has to count from the returned frame, not from this
        // call.
        player().setPosition(Vec3(kSpot.x, player().position().y, kSpot.z));
        for (int i = 0; i < 10; ++i) {
            step();
            // An action that steps on at once takes its checkpoint away in the release frame.
            if (!find("Chain/CP") || checkpoint("Chain/CP").triggeringObject()) return world.frameCount();
        }
        ADD_FAILURE() << "the checkpoint was not released";
        return world.frameCount();
    }
    // Presses the armed action button; returns the frame of the press.
    std::int64_t press() {
        // Taken before the tap: the press counts as the frame after the current one, and lengths
        // are measured from there.
        const std::int64_t frame = world.frameCount() + 1;
        EXPECT_TRUE(tap("HUD/ActionButton"));
        return frame;
    }
    // Steps until the next link is active; returns that frame (or -1 after `limit` seconds).
    std::int64_t untilSteppedOn(float limit = 10) {
        // Looks before it steps, so a link that is already active gives the current frame and an
        // action without length measures as 0.
        for (int i = 0; i <= static_cast<int>(limit * 60); ++i) {
            if (find("Chain/Next") && shown("Chain/Next")) return world.frameCount();
            step();
        }
        return -1;
    }
    // False also for a chain that ends with its first link and has no Next.
    bool nextShown() { return find("Chain/Next") && shown("Chain/Next"); }
    // Counts the copies of the effect by name among the root objects, so a copy placed under
    // another object would not be counted.
    std::size_t sparks() {
        std::size_t n = 0;
        for (const GameObject* root : world.roots()) n += root->name() == "Spark(Clone)" ? 1 : 0;
        return n;
    }
};

// ---- every action: its length and the controls ----

struct ActionCase {
    const char* name;
    Json fields;
    float seconds;       // from the release to the step to the next checkpoint
    bool takesControls;  // at its start
    bool givesBack;      // at its end
};

// Lets the test framework print a failed case by its name.
std::ostream& operator<<(std::ostream& os, const ActionCase& c) { return os << c.name; }

std::vector<ActionCase> actionCases() {
    // Fills in what the objective tasks share; update lets an entry of extra replace a shared one
    // of the same key.
    const auto task = [](const char* kind, Json extra = Json::object()) {
        Json f{{"checkPointType", "ObjectiveTask"}, {"objectiveTaskType", kind}, {"ObjectiveName", "Go"}};
        f.update(extra);
        return f;
    };
    // The lengths follow from the fields. SimplePlacedAndTurned takes two waits of 0.1 s, Dialogue
    // the sum of its lines (1 + 0.5) and Animation its two waits (1 + 1). PickORPlace reports
    // after its ObjectiveCompletionDelay of 1, and its ActionDelay doesn't lengthen it.
    return {
        {"Simple", {{"checkPointType", "Simple"}}, 0, false, false},
        {"SimplePlacedAndTurned", {{"checkPointType", "Simple"}, {"PostionToCheckpoint", true}, {"RotationToCheckpoint", true}}, 0.2f, false, false},
        {"Waiting", {{"checkPointType", "waiting"}, {"waittimeval", 1.5}}, 1.5f, false, false},
        {"ObjectiveTaskNone", task("None"), 0, false, true},
        {"PickORPlace", task("PickORPlace", {{"ObjectiveCompletionDelay", 1}, {"ActionDelay", 0.5}, {"ActionAnimationName", "Pick"}}), 1, false, true},
        {"OnlyAnimation", task("OnlyAnimation", {{"ObjectiveCompletionDelay", 1}, {"ActionAnimationName", "Place"}}), 1, false, true},
        {"CallAFunction", task("CallAFunction"), 0, true, false},
        {"Cutscene", {{"checkPointType", "Cutscene"}, {"waittime", 2}, {"ingamecutscene", {{"ref", "cp.rig"}}}}, 2, true, true},
        {"Dialogue",
         {{"checkPointType", "Dialogue"},
          {"usetimer", true},
          {"diolugeopos", {{"ref", "cp.text"}}},
          {"dilogues", {{{"dialoguestrng", "Hi."}, {"dialoguetime", 1}}, {{"dialoguestrng", "Bye."}, {"dialoguetime", 0.5}}}}},
         1.5f, true, true},
        {"SetActive", {{"checkPointType", "SetActive"}, {"Objects", {{{"sceneObject", {{"ref", "cp.lamp"}}}, {"state", false}}}}}, 0, false, true},
        {"Animation", {{"checkPointType", "animation"}, {"timebeforeanim", 1}, {"timeafteranim", 1}, {"animationname", "Wave"}}, 2, true, true},
        {"Fader", {{"checkPointType", "fader"}}, 1, false, false},
    };
}

// Runs both tests below once for each row of actionCases.
class ActionKinds : public Actions, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionKinds, TakesTheControlsAtItsStartOrNot) {
    Json fields = GetParam().fields;
    // Without the button in between, because the button takes the controls itself and would hide
    // whether the action does.
    fields["AutoAction"] = true;
    chainOf(fields);
    loadLevel();
    startPlay();
    ASSERT_TRUE(controlsGiven());
    release();
    // Length times 30 frames is half the action: 1.5 s gives frame 45 of 90. Actions without
    // length are looked at in the release frame itself.
    if (GetParam().seconds > 0) step(static_cast<int>(GetParam().seconds * 30));
    EXPECT_EQ(controlsGiven(), !GetParam().takesControls);
}

TEST_P(ActionKinds, StepsOnAfterItsLengthAndGivesTheControlsBackOrNot) {
    // AutoAction stays off here, so the button has already taken the controls. An action that
    // doesn't give them back therefore leaves the player without them at the end.
    chainOf(GetParam().fields);
    loadLevel();
    startPlay();
    release();
    ASSERT_TRUE(shown("HUD/ActionButton"));
    ASSERT_FALSE(controlsGiven()) << "the button took the controls";
    const std::int64_t pressed = press();
    EXPECT_FALSE(shown("HUD/ActionButton"));
    const std::int64_t steppedOn = untilSteppedOn();
    ASSERT_GE(steppedOn, 0);
    // Half a frame of tolerance allows just one frame number: 1.5 s has to be 90 frames, and 89 or
    // 91 would fail.
    EXPECT_NEAR((steppedOn - pressed) * kFrame, GetParam().seconds, 0.5f * kFrame);
    // The old checkpoint is removed after it has handed over, so it is looked for one frame later.
    step();
    EXPECT_EQ(controlsGiven(), GetParam().givesBack);
    EXPECT_EQ(find("Chain/CP"), nullptr);
    EXPECT_EQ(world.errorCount(), 0u);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Checkpoints, ActionKinds, ::testing::ValuesIn(actionCases()),
                         [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// ---- Simple ----

TEST_F(Actions, ASimpleCheckpointPlacesTheplayerKeepingHeightThenTurnsItAndTheNextStepTurnsItAgain) {
    Json fields{{"AutoAction", true}, {"PostionToCheckpoint", true}, {"RotationToCheckpoint", true}};
    Json link = checkpointObject("CP", kSpot, fields);
    link["position"] = {kSpot.x, 3, kSpot.z};  // above the player, whose height is kept
    link["rotation"] = {0, 90, 0};
    // With its centre at height 3 the volume needs 8 units of height, from -1 to 7, to reach down
    // to the player.
    link["components"][0]["fields"]["size"] = {2, 8, 2};
    addChain("Chain", {link, checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    // Off the centre but within the volume's half width of 1, so that being placed onto the
    // checkpoint can be seen. For the same reason release isn't used here: it would set the player
    // on the spot itself.
    player().setPosition(Vec3(kSpot.x + 0.7f, player().position().y, kSpot.z - 0.4f));
    const float height = player().position().y;
    std::int64_t released = -1;
    for (int i = 0; i < 10 && released < 0; ++i) {
        step();
        if (checkpoint("Chain/CP").triggeringObject()) released = world.frameCount();
    }
    ASSERT_GE(released, 0);
    EXPECT_NEAR(player().position().x, kSpot.x, 1e-4);
    EXPECT_NEAR(player().position().z, kSpot.z, 1e-4);
    EXPECT_NEAR(player().position().y, height, 0.05f);
    const Quat turned = quatFromEuler(Vec3(0, 90, 0));
    // 5 frames are 0.083 s and 6 are 0.1 s. The first wait ends with the turn at frame 6, the
    // second with the next link at frame 12.
    stepTo(released + 5);
    EXPECT_LT(std::fabs(glm::dot(player().rotation(), turned)), 0.99f) << "not turned before 0.1 s";
    stepTo(released + 6);
    EXPECT_NEAR(std::fabs(glm::dot(player().rotation(), turned)), 1.0f, 1e-4);
    EXPECT_FALSE(nextShown());
    stepTo(released + 12);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(world.log().count("rotated"), 3u) << "the release, the turn and the step to the next checkpoint";
    EXPECT_EQ(world.log().count("rotation"), 1u);
}

// ---- ObjectiveTask ----

class PickORPlace : public Actions {
protected:
    // A pick with each optional part set. The swap comes at 0.7 + ActionDelay = 2.7 s, frame 162,
    // whatever completionDelay is, so a delay of 3 reports after the swap and a delay of 1 before
    // it.
    Json pickFields(float completionDelay) {
        return Json{{"checkPointType", "ObjectiveTask"},
                    {"objectiveTaskType", "PickORPlace"},
                    {"AutoAction", true},
                    {"ObjectiveName", "Go"},
                    {"PostionToCheckpoint", true},
                    {"RotationToCheckpoint", true},
                    {"ActionDelay", 2},
                    {"ObjectiveCompletionDelay", completionDelay},
                    {"ActionAnimationName", "Pick"},
                    {"BeforeActionObject", {{"ref", "cp.before"}}},
                    {"AfterActionObject", {{"ref", "cp.after"}}},
                    {"ActionParticle", {{"ref", "cp.spark"}}}};
    }
    // The action takes away the first child of its checkpoint; Marker is there to be that child.
    Json withChild(Json link) {
        link["children"] = {{{"name", "Marker"}}};
        return link;
    }
    // Layer 5 of the player's animator is the one the pick animation plays on.
    std::string actionState() { return playerAnimator().currentState(5); }
};

TEST_F(PickORPlace, PlacesAnimatesSwapsAndReportsOnItsTimeline) {
    addChain("Chain", {withChild(checkpointObject("CP", kSpot, pickFields(3))), checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    const std::int64_t r = release();
    // Accepts both a child that is gone and one that is only marked for destruction, because the
    // removal may not be complete within the release frame.
    EXPECT_EQ(find("Chain/CP/Marker") ? find("Chain/CP/Marker")->isDestroyRequested() : true, true) << "its first child goes";
    // Differs from the Simple action, which keeps the player's height.
    EXPECT_NEAR(player().position().y, kSpot.y, 1e-4) << "all three coordinates";
    stepTo(r + 41);
    EXPECT_EQ(actionState(), "Empty");
    stepTo(r + 42);
    EXPECT_EQ(actionState(), "Pick") << "the animation starts at 0.7 s";
    // Frame 162 is 2.7 s: before it the After object is still hidden, and in it both objects
    // switch and the effect appears.
    stepTo(r + 161);
    EXPECT_FALSE(shown("Props/After"));
    stepTo(r + 162);
    EXPECT_TRUE(shown("Props/After")) << "the objects are swapped at 2.7 s";
    EXPECT_FALSE(shown("Props/Before"));
    ASSERT_EQ(sparks(), 1u);
    EXPECT_EQ(level().ObjectiveCompleted, 0);
    // 3 s are 180 frames; the report, the hand-over and the return of the controls all belong to
    // that frame.
    stepTo(r + 179);
    EXPECT_EQ(level().ObjectiveCompleted, 0);
    EXPECT_FALSE(nextShown());
    stepTo(r + 180);
    EXPECT_EQ(level().ObjectiveCompleted, 1) << "reported at 3 s";
    EXPECT_TRUE(nextShown());
    EXPECT_TRUE(controlsGiven());
}

TEST_F(PickORPlace, AReportDueBeforeTheSwapStepsOnAndTheSwapNeverHappens) {
    addChain("Chain", {withChild(checkpointObject("CP", kSpot, pickFields(1))), checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    const std::int64_t r = release();
    stepTo(r + 42);
    EXPECT_EQ(actionState(), "Pick");
    // The report at 1 s hands over and removes the checkpoint, and with it the swap that would
    // have come at frame 162.
    stepTo(r + 60);
    EXPECT_EQ(level().ObjectiveCompleted, 1);
    EXPECT_TRUE(nextShown());
    // Well past frame 162, so a swap that had only been late would show here.
    stepTo(r + 240);
    EXPECT_FALSE(shown("Props/After")) << "the checkpoint was gone before its swap";
    EXPECT_TRUE(shown("Props/Before"));
    EXPECT_EQ(sparks(), 0u);
}

TEST_F(PickORPlace, OnTheLastLinkEveryStepRuns) {
    // The same early report as in the test before, but without a next link the checkpoint isn't
    // removed and lives to do its swap.
    addChain("Chain", {withChild(checkpointObject("CP", kSpot, pickFields(1)))});
    loadLevel();
    startPlay();
    const std::int64_t r = release();
    stepTo(r + 60);
    EXPECT_EQ(level().ObjectiveCompleted, 1);
    stepTo(r + 162);
    EXPECT_TRUE(shown("Props/After"));
    EXPECT_FALSE(shown("Props/Before"));
    EXPECT_NE(find("Chain/CP"), nullptr);
}

TEST_F(PickORPlace, TheEffectCopyStandsAtTheAfterObjectTurnedLikeTheBeforeObjectForItsDuration) {
    addChain("Chain", {checkpointObject("CP", kSpot, pickFields(3)), checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    const std::int64_t r = release();
    stepTo(r + 162);
    ASSERT_EQ(sparks(), 1u);
    const GameObject& spark = *world.find("Spark(Clone)");
    EXPECT_NEAR(distance(spark.position(), at("Props/After").position()), 0.0f, 1e-4);
    // The Before object is hidden by now, but its rotation can still be read.
    EXPECT_NEAR(std::fabs(glm::dot(spark.rotation(), at("Props/Before").rotation())), 1.0f, 1e-4);
    // 1.5 s are 90 frames. The checks stand one frame on either side and leave the exact frame of
    // the removal open.
    stepTo(r + 162 + 89);
    EXPECT_EQ(sparks(), 1u);
    stepTo(r + 162 + 91);
    EXPECT_EQ(sparks(), 0u) << "destroyed after the effect's 1.5 s";
}

// Which of the two placement objects the checkpoint is given, and how many copies of the effect
// that should produce.
struct PlacementCase {
    const char* name;
    bool before, after;
    std::size_t copies;
};

class PickORPlacePlacement : public PickORPlace, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PickORPlacePlacement, AMissingPlacementObjectLeavesOutOnlyTheEffect) {
    const PlacementCase& c = GetParam();
    Json fields = pickFields(3);
    // Only the checkpoint's reference is taken away; the prop itself stays in the scene. That is
    // why an unset Before is expected to be still shown and an unset After still hidden.
    if (!c.before) fields.erase("BeforeActionObject");
    if (!c.after) fields.erase("AfterActionObject");
    addChain("Chain", {checkpointObject("CP", kSpot, fields), checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    const std::int64_t r = release();
    stepTo(r + 162);
    EXPECT_EQ(sparks(), c.copies);
    EXPECT_EQ(shown("Props/After"), c.after) << "shown when it is set";
    EXPECT_EQ(shown("Props/Before"), !c.before) << "hidden when it is set";
    stepTo(r + 180);
    EXPECT_EQ(level().ObjectiveCompleted, 1);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(world.errorCount(), 0u);
}

// The copy takes its position from After and its rotation from Before, so only the row with both
// expects one.
INSTANTIATE_TEST_SUITE_P(Checkpoints, PickORPlacePlacement,
                         ::testing::Values(PlacementCase{"Both", true, true, 1}, PlacementCase{"AfterOnly", false, true, 0},
                                           PlacementCase{"BeforeOnly", true, false, 0}, PlacementCase{"Neither", false, false, 0}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(Actions, OnlyAnimationMovesThePlayerOntoTheCheckpointAndCrossFadesOnTheActionLayer) {
    Json link = checkpointObject("CP", kSpot,
                                 {{"checkPointType", "ObjectiveTask"},
                                  {"objectiveTaskType", "OnlyAnimation"},
                                  {"AutoAction", true},
                                  {"ObjectiveName", "Go"},
                                  {"RotationToCheckpoint", true},
                                  {"ObjectiveCompletionDelay", 2},
                                  {"ActionAnimationName", "Place"}});
    // Raised to 1.5 so that taking over the height as well can be told from a move across the
    // floor.
    link["position"] = {kSpot.x, 1.5, kSpot.z};
    link["rotation"] = {0, -90, 0};
    addChain("Chain", {link, checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    const std::int64_t r = release();
    EXPECT_NEAR(distance(player().position(), Vec3(kSpot.x, 1.5f, kSpot.z)), 0.0f, 1e-4)
        << "moved although PostionToCheckpoint is off";
    EXPECT_NEAR(std::fabs(glm::dot(player().rotation(), quatFromEuler(Vec3(0, -90, 0)))), 1.0f, 1e-4);
    // While a cross-fade runs, its target is the layer's next state and not yet the current one.
    EXPECT_EQ(playerAnimator().nextState(5), "Place") << "a 0.1 s cross-fade";
    stepTo(r + 119);
    EXPECT_EQ(level().ObjectiveCompleted, 0);
    stepTo(r + 120);
    EXPECT_EQ(level().ObjectiveCompleted, 1);
    EXPECT_TRUE(nextShown());
}

TEST_F(Actions, CallAFunctionTakesTheControlsAndStepsOnWithoutAReport) {
    chainOf({{"checkPointType", "ObjectiveTask"}, {"objectiveTaskType", "CallAFunction"}, {"AutoAction", true}, {"ObjectiveName", "Go"}});
    loadLevel();
    startPlay();
    release();
    EXPECT_TRUE(world.log().contains("its function"));
    EXPECT_TRUE(world.log().contains("it's my function"));
    EXPECT_FALSE(controlsGiven());
    // Shown in the release frame itself: this kind has no delay, and the controls it took stay
    // taken.
    EXPECT_TRUE(nextShown());
    // A second more, to show that no report follows late either.
    step(60);
    EXPECT_EQ(level().ObjectiveCompleted, 0);
}

TEST_F(Actions, APickOrPlaceReleasedByTheCarTakesAChildAwayAndNothingElse) {
    Json fields{{"checkPointType", "ObjectiveTask"}, {"objectiveTaskType", "PickORPlace"}, {"AutoAction", true},
                {"trigger", "Vehicle"}, {"ObjectiveName", "Go"}, {"ObjectiveCompletionDelay", 0.5},
                {"AfterActionObject", {{"ref", "cp.after"}}}};
    Json link = checkpointObject("CP", kSpot, fields);
    // Two children, to show that a release by the car removes the first one only.
    link["children"] = {{{"name", "First"}}, {{"name", "Second"}}};
    addChain("Chain", {link, checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    putCar(kSpot, 4);
    // 2 seconds are far beyond the completion delay of 0.5, so a report or a hand-over would have
    // happened by now.
    step(120);
    EXPECT_EQ(find("Chain/CP/First"), nullptr);
    EXPECT_NE(find("Chain/CP/Second"), nullptr);
    EXPECT_EQ(level().ObjectiveCompleted, 0);
    EXPECT_FALSE(nextShown()) << "the chain does not move on";
    EXPECT_FALSE(shown("Props/After"));
}

// ---- Cutscene ----

TEST_F(Actions, ACutsceneShowsItsRigInsteadOfThePlayerCameraForItsLength) {
    chainOf({{"checkPointType", "Cutscene"}, {"AutoAction", true}, {"waittime", 3}, {"ingamecutscene", {{"ref", "cp.rig"}}}});
    loadLevel();
    startPlay();
    const Camera* rig = at("Props/CutsceneRig").getComponent<Camera>();
    // The rig must not be the active camera beforehand, or the switch at the release would prove
    // nothing.
    EXPECT_NE(activeCamera(world), rig);
    const std::int64_t r = release();
    EXPECT_EQ(activeCamera(world), rig);
    EXPECT_FALSE(shown("Player/PlayerCamera"));
    EXPECT_FALSE(controlsGiven());
    // waittime 3 is 180 frames: the rig still shows at 179, and at 180 the player's camera, the
    // controls and the chain all come back together.
    stepTo(r + 179);
    EXPECT_EQ(activeCamera(world), rig);
    stepTo(r + 180);
    EXPECT_FALSE(shown("Props/CutsceneRig"));
    EXPECT_TRUE(shown("Player/PlayerCamera"));
    EXPECT_NE(activeCamera(world), rig);
    EXPECT_TRUE(controlsGiven());
    EXPECT_TRUE(nextShown());
}

// ---- Dialogue ----

class Dialogue : public Actions {
protected:
    // The keys have to be spelled exactly as here, since they name the checkpoint's fields.
    Json dialogueFields(bool usetimer, Json lines) {
        return Json{{"checkPointType", "Dialogue"},
                    {"AutoAction", true},
                    {"usetimer", usetimer},
                    {"dialougeposimage", {{"ref", "cp.box"}}},
                    {"Tasskbarr", {{"ref", "cp.taskbar"}}},
                    {"diolugeopos", {{"ref", "cp.text"}}},
                    {"dilogues", lines}};
    }
    // The lines begin at 0, 2 and 5 s and end at 6.5 s, which are the frames 0, 120, 300 and 390.
    // Each has its own speaker, so a speaker left on after its line can be noticed.
    Json threeLines() {
        return Json{{{"dialoguestrng", "Good morning!"}, {"dialoguetime", 2}, {"Speaker", {{"ref", "cp.speaker1"}}}},
                    {{"dialoguestrng", "Where is my bag?"}, {"dialoguetime", 3}, {"Speaker", {{"ref", "cp.speaker2"}}}},
                    {{"dialoguestrng", "Under the table."}, {"dialoguetime", 1.5}, {"Speaker", {{"ref", "cp.speaker3"}}}}};
    }
    std::string line() { return text("Props/DialogueText"); }
};

TEST_F(Dialogue, ThreeLinesTakeTheControlsForTheirTotalAndThenSwitchTheCountdownOn) {
    chainOf(dialogueFields(false, threeLines()));
    loadLevel();
    startPlay();
    // Has to hold before the release, otherwise the countdown found running at the end could have
    // been on from the start.
    ASSERT_FALSE(level().UseTimer) << "an untimed level";
    const std::int64_t r = release();
    EXPECT_EQ(line(), "Good morning!");
    EXPECT_TRUE(shown("Props/Speaker1"));
    EXPECT_TRUE(shown("Props/DialogueBox"));
    EXPECT_TRUE(shown("Props/DialogueText"));
    EXPECT_FALSE(shown("Props/TaskBar"));
    EXPECT_FALSE(controlsGiven());
    stepTo(r + 150);  // 2.5 s: the second line
    EXPECT_EQ(line(), "Where is my bag?");
    EXPECT_FALSE(shown("Props/Speaker1"));
    EXPECT_TRUE(shown("Props/Speaker2"));
    // The last frame of the third line: the controls are still held and the countdown is still
    // off.
    stepTo(r + 389);
    EXPECT_EQ(line(), "Under the table.");
    EXPECT_FALSE(controlsGiven());
    EXPECT_FALSE(level().UseTimer);
    stepTo(r + 390);  // 6.5 s
    EXPECT_EQ(line(), "");
    EXPECT_FALSE(shown("Props/Speaker3"));
    EXPECT_FALSE(shown("Props/DialogueBox"));
    EXPECT_TRUE(shown("Props/TaskBar"));
    EXPECT_TRUE(controlsGiven());
    EXPECT_TRUE(level().UseTimer) << "usetimer false switches the countdown on, even in an untimed level";
    EXPECT_TRUE(nextShown());
    // The popup comes with a delay, so about 2 seconds are given to it.
    step(125);
    EXPECT_TRUE(shown("PopCanvas/LevelFailPopup")) << "whose objectives have no time: the countdown fails it at once";
}

TEST_F(Dialogue, UsetimerLeavesTheCountdownAlone) {
    chainOf(dialogueFields(true, threeLines()));
    loadLevel();
    startPlay();
    const std::int64_t r = release();
    // One frame beyond the total of 390, when the dialogue is over and has left UseTimer as it
    // was.
    stepTo(r + 391);
    EXPECT_TRUE(nextShown());
    EXPECT_FALSE(level().UseTimer);
}

TEST_F(Dialogue, AnEmptyDialogueEndsAtOnce) {
    chainOf(dialogueFields(true, Json::array()));
    loadLevel();
    startPlay();
    // With no lines the total is 0, so the closing steps, controls, task bar and next link, all
    // happen in the release frame.
    release();
    EXPECT_TRUE(nextShown());
    EXPECT_TRUE(controlsGiven());
    EXPECT_TRUE(shown("Props/TaskBar"));
}

// ---- SetActive ----

TEST_F(Actions, SetActiveSwitchesTheObjectsInOrderSoALaterEntryWins) {
    // Each object is named twice with opposite states. If the first entry won, the lamp would be
    // off and After shown, the reverse of what is expected.
    chainOf({{"checkPointType", "SetActive"},
             {"AutoAction", true},
             {"Objects",
              {{{"sceneObject", {{"ref", "cp.lamp"}}}, {"state", false}},
               {{"sceneObject", {{"ref", "cp.after"}}}, {"state", true}},
               {{"sceneObject", {{"ref", "cp.lamp"}}}, {"state", true}},
               {{"sceneObject", {{"ref", "cp.after"}}}, {"state", false}}}}});
    loadLevel();
    startPlay();
    release();
    EXPECT_TRUE(shown("Props/Lamp"));
    EXPECT_FALSE(shown("Props/After"));
    EXPECT_TRUE(nextShown());
}

// ---- animation ----

TEST_F(Actions, AnAnimationCheckpointCrossFadesBetweenItsTwoWaitsAndSetsItsBool) {
    chainOf({{"checkPointType", "animation"},
             {"AutoAction", true},
             {"timebeforeanim", 1},
             {"timeafteranim", 2},
             {"layerno", 3},
             {"animationname", "Wave"},
             {"paraname", "sitting"},
             {"val", true}});
    loadLevel();
    startPlay();
    const std::int64_t r = release();
    EXPECT_FALSE(controlsGiven());
    // timebeforeanim 1 puts the cross-fade and the bool at frame 60; timeafteranim 2 adds 120
    // frames, which makes the hand-over frame 180. An empty next state means that no cross-fade is
    // running on the layer.
    stepTo(r + 59);
    EXPECT_EQ(playerAnimator().nextState(3), "");
    EXPECT_FALSE(playerAnimator().getBool("sitting"));
    stepTo(r + 60);
    EXPECT_EQ(playerAnimator().nextState(3), "Wave");
    EXPECT_TRUE(playerAnimator().getBool("sitting"));
    stepTo(r + 179);
    EXPECT_FALSE(nextShown());
    stepTo(r + 180);
    EXPECT_TRUE(nextShown());
    EXPECT_TRUE(controlsGiven());
}

TEST_F(Actions, AnAnimationCheckpointWithoutABoolOnlyCrossFades) {
    chainOf({{"checkPointType", "animation"}, {"AutoAction", true}, {"layerno", 0}, {"animationname", "Wave"}});
    loadLevel();
    startPlay();
    // The animator counts calls for parameters it doesn't have. An unchanged count shows that the
    // missing paraname leads to no call at all, not just to one without effect.
    const std::size_t ignoredBefore = playerAnimator().ignoredParameterCalls();
    release();
    step();
    EXPECT_EQ(playerAnimator().nextState(0), "Wave");
    EXPECT_EQ(playerAnimator().ignoredParameterCalls(), ignoredBefore) << "no parameter is set";
    EXPECT_FALSE(playerAnimator().getBool("sitting"));
}

// ---- fader ----

TEST_F(Actions, AFaderCheckpointHoldsOnlyTheStickWhileTheScreenIsDark) {
    chainOf({{"checkPointType", "fader"}, {"AutoAction", true}});
    loadLevel();
    startPlay();
    step(120);  // the level-start reveal is over
    ScreenFader& fader = *currentHudOrThrow(world).fader;
    // The screen has to be clear first, or the darkness measured later could be left from the
    // start of the level.
    ASSERT_EQ(fader.coverage(), 0.0f);
    const std::int64_t r = release();
    EXPECT_TRUE(stickFrozen());
    EXPECT_TRUE(controlsGiven()) << "the control canvases are not touched";
    // The screen is dark within the first second; the stick is freed and the chain steps on at
    // frame 60, before the reveal.
    stepTo(r + 59);
    EXPECT_GT(fader.coverage(), 0.9f);
    EXPECT_TRUE(stickFrozen());
    EXPECT_FALSE(nextShown());
    stepTo(r + 60);
    EXPECT_FALSE(stickFrozen());
    EXPECT_TRUE(nextShown());
    // 60 frames to darken and 60 to reveal make 120; five more are allowed for the end of the
    // fade.
    stepTo(r + 125);
    EXPECT_EQ(fader.coverage(), 0.0f) << "revealed over the next second";
}

// ---- waiting ----

TEST_F(Actions, AWaitingCheckpointStepsOnAfterItsSeconds) {
    chainOf({{"checkPointType", "waiting"}, {"AutoAction", true}, {"waittimeval", 2.5}});
    loadLevel();
    startPlay();
    const std::int64_t r = release();
    // 2.5 s are 150 frames, so 149 is the last frame in which the next link may still be hidden.
    stepTo(r + 149);
    EXPECT_FALSE(nextShown());
    stepTo(r + 150);
    EXPECT_TRUE(nextShown());
}

}  // namespace
