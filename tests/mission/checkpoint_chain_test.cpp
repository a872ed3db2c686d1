// The chain of sibling checkpoints: the first child is the current one, stepping on activates the second and
// destroys the current one at the end of the frame, the last one stays; what happens when two checkpoints step on
// in one frame, and when the player and the car stand in one volume together.
#include "checkpoint_fixture.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

// messageShown compares the whole text, so these two must match the game's messages to the letter.
constexpr const char* kOutOfVehicle = "you need to be out of your vehicle";
constexpr const char* kInVehicle = "you need to be in the vehicle";

// AutoAction makes the checkpoint act as soon as it is triggered, without the button; with no
// objective named, its visible effect is the chain stepping on.
Json autoSimple() { return Json{{"checkPointType", "Simple"}, {"AutoAction", true}}; }
// Reports objectiveName on entry. The level counts it when that is the current objective; the
// chain steps on either way.
Json reporter(const std::string& objectiveName) {
    return Json{{"checkPointType", "ObjectiveTask"}, {"objectiveTaskType", "None"}, {"AutoAction", true},
                {"ObjectiveName", objectiveName}};
}

class Chain : public CheckpointLevel {
protected:
    // Links A, B, C, D of simple checkpoints far apart, so that nothing but the test releases them.
    void fourLinks() {
        addChain("Chain", {checkpointObject("A", Vec3(10, 1, 10), autoSimple()),
                           checkpointObject("B", Vec3(10, 1, 20), autoSimple()),
                           checkpointObject("C", Vec3(10, 1, 30), autoSimple()),
                           checkpointObject("D", Vec3(10, 1, 40), autoSimple())});
    }
    // The children in sibling order, each with "+" when switched on and "-" when off. An object
    // whose destruction is requested is still listed until the frame ends, so a snapshot taken
    // before step() differs from one taken after it.
    std::vector<std::string> children(const std::string& path) {
        std::vector<std::string> names;
        for (const GameObject* c : at(path).children()) names.push_back(c->name() + (c->activeSelf() ? "+" : "-"));
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(Chain, WalkingThroughTheChainActivatesEachLinkInTurnAndTheLastOneStays) {
    // "Last" stands twice so that both entries into the last link can be counted: one "First" and
    // two "Last" make 3.
    untimedObjectives({"First", "Last", "Last"});
    addChain("Chain", {checkpointObject("CP1", Vec3(6, 1, 0), autoSimple()),
                       checkpointObject("CP2", Vec3(12, 1, 0), reporter("First")),
                       checkpointObject("CP3", Vec3(18, 1, 0), reporter("Last"))});
    loadLevel();
    startPlay();
    EXPECT_EQ(children("Chain"), (Names{"CP1+", "CP2-", "CP3-"}));
    walkTo(Vec3(6, 1, 0));
    EXPECT_EQ(children("Chain"), (Names{"CP2+", "CP3-"}));
    walkTo(Vec3(12, 1, 0));
    EXPECT_EQ(children("Chain"), (Names{"CP3+"}));
    EXPECT_EQ(level().ObjectiveCompleted, 1);
    walkTo(Vec3(18, 1, 0));
    step(2);
    EXPECT_EQ(children("Chain"), (Names{"CP3+"})) << "the last link is neither destroyed nor followed";
    EXPECT_EQ(level().ObjectiveCompleted, 2);
    // z = 6 is beyond the volume's edge at z = 1, so the walk back is a new entry and not a
    // continued stay.
    walkTo(Vec3(18, 1, 6));
    walkTo(Vec3(18, 1, 0));
    step(2);
    EXPECT_EQ(level().ObjectiveCompleted, 3) << "entering the last link again runs its action again";
    EXPECT_EQ(children("Chain"), (Names{"CP3+"}));
    step(70);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
}

TEST_F(Chain, SteppingOnActivatesTheNextAtOnceAndDestroysTheCurrentAtTheEndOfTheFrame) {
    fourLinks();
    loadLevel();
    // Called directly, with no frame run before the checks below, to catch the state between the
    // request and the destruction.
    checkpoint("Chain/A").ActivateNextCheckPoint();
    EXPECT_EQ(children("Chain"), (Names{"A+", "B+", "C-", "D-"}));
    EXPECT_TRUE(at("Chain/A").isDestroyRequested());
    EXPECT_EQ(at("Chain/B").tag(), "CP") << "the next checkpoint was created inside the step";
    step();
    EXPECT_EQ(children("Chain"), (Names{"B+", "C-", "D-"}));
}

TEST_F(Chain, TwoCheckpointsSteppingOnInOneFrameHandOverToTheThird) {
    fourLinks();
    loadLevel();
    checkpoint("Chain/A").ActivateNextCheckPoint();
    // B has to find its successor from its own place. Taking the parent's second child would give
    // B itself again, and C would stay off.
    checkpoint("Chain/B").ActivateNextCheckPoint();  // A is still the parent's first child in this frame
    step();
    EXPECT_EQ(children("Chain"), (Names{"C+", "D-"}));
}

TEST_F(Chain, ACheckpointSteppingOnTwiceInOneFrameStepsOnce) {
    fourLinks();
    loadLevel();
    checkpoint("Chain/A").ActivateNextCheckPoint();
    // The second call must do nothing, as A is already on its way out. C staying off below shows
    // that the chain moved by one link.
    checkpoint("Chain/A").ActivateNextCheckPoint();
    step();
    EXPECT_EQ(children("Chain"), (Names{"B+", "C-", "D-"}));
}

TEST_F(Chain, TheLastLinkInPlayStaysWhenItsPredecessorStepsOnInTheSameFrame) {
    addChain("Chain", {checkpointObject("A", Vec3(10, 1, 10), autoSimple()),
                       checkpointObject("B", Vec3(10, 1, 20), autoSimple())});
    loadLevel();
    checkpoint("Chain/A").ActivateNextCheckPoint();
    // A is still a child at this moment, so the parent has two children although B has nothing
    // after it. B must be known as the last by its position, not by the number of siblings, or it
    // would be destroyed with no follower.
    checkpoint("Chain/B").ActivateNextCheckPoint();
    step();
    EXPECT_EQ(children("Chain"), (Names{"B+"}));
}

TEST_F(Chain, TheChainStepsOnEvenWhenItsObjectiveReportIsIgnored) {
    untimedObjectives({"Walk", "Talk"});
    // The names are swapped against the objectives: CP1 reports "Talk" while "Walk" is current, so
    // the report is dropped.
    addChain("Chain", {checkpointObject("CP1", Vec3(6, 1, 0), reporter("Talk")),
                       checkpointObject("CP2", Vec3(12, 1, 0), reporter("Walk"))});
    loadLevel();
    startPlay();
    walkTo(Vec3(6, 1, 0));
    step();
    EXPECT_EQ(level().ObjectiveCompleted, 0) << "not the current objective";
    EXPECT_EQ(children("Chain"), (Names{"CP2+"}));
    EXPECT_EQ(world.errorCount(), 0u);
}

class SharedVolume : public CheckpointLevel {
protected:
    // A wide volume at x = 8 that the player and the car can stand in together; the link after it far away.
    void wideChain(const Json& fields) {
        Json first = checkpointObject("CP1", Vec3(8, 1, 0), fields);
        // A quarter turn away from the player's starting rotation, so that taking over the
        // checkpoint's rotation can be measured.
        first["rotation"] = {0, 90, 0};
        // Index 0 is the Collider, the first component checkpointObject writes. The volume now
        // spans x 4 to 12 and z -4 to 4, the same after the quarter turn, and leaves out the
        // player's start at x = 0.
        first["components"][0]["fields"]["size"] = {8, 2, 8};
        // CP3 is there to show a double step: if both the player and the car moved the chain on,
        // it would be switched on too.
        addChain("Chain", {first, checkpointObject("CP2", Vec3(40, 1, 40), {}), checkpointObject("CP3", Vec3(40, 1, 50), {})});
    }
    // Both arrive between two frames, so the physics reports them in the same step.
    void bothArrive() {
        // No step between the two moves. Both spots lie inside the volume, 4 units apart in x and
        // off its centre, so a move onto the mark at (8, 0) shows up.
        car().setPosition(Vec3(10, car().position().y, 0));
        player().setPosition(Vec3(6, player().position().y, 1));
        step(4);
    }
};

TEST_F(SharedVolume, APlayerCheckpointActsForThePlayerAndTellsTheCarToWait) {
    // Nothing reports "Arrive", so the objective stays open and the level doesn't end during the
    // checks.
    untimedObjectives({"Arrive"});
    // Without a trigger field the checkpoint is meant for the player; the vehicle test below sets
    // it.
    Json fields = autoSimple();
    fields["PostionToCheckpoint"] = true;
    wideChain(fields);
    loadLevel();
    startPlay();
    const float carHeight = car().position().y;
    bothArrive();
    EXPECT_TRUE(messageShown(kOutOfVehicle));
    EXPECT_EQ(checkpoint("Chain/CP1").triggeringObject(), &player());
    step(10);
    EXPECT_NEAR(player().position().x, 8, 1e-3) << "the player is put on the mark";
    EXPECT_NEAR(player().position().z, 0, 1e-3);
    EXPECT_NEAR(car().position().x, 10, 0.05) << "the car is not moved";
    EXPECT_NEAR(car().position().y, carHeight, 0.05);
    EXPECT_TRUE(shown("Chain/CP2"));
    EXPECT_FALSE(shown("Chain/CP3")) << "the chain stepped on once";
}

TEST_F(SharedVolume, AVehicleCheckpointActsForTheCarAndTellsThePlayerToGetIn) {
    untimedObjectives({"Arrive"});
    Json fields = autoSimple();
    fields["trigger"] = "Vehicle";
    fields["RotationToCheckpoint"] = true;
    wideChain(fields);
    loadLevel();
    startPlay();
    bothArrive();
    EXPECT_TRUE(messageShown(kInVehicle));
    EXPECT_EQ(checkpoint("Chain/CP1").triggeringObject(), &car());
    step(20);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign is dropped because q and -q are the same rotation. A car left 90 degrees off would
    // give about 0.71; the tolerance of 0.01 lets through roughly 16 degrees.
    EXPECT_NEAR(std::fabs(glm::dot(car().rotation(), quatFromEuler(Vec3(0, 90, 0)))), 1.0f, 1e-2)
        << "the car takes the checkpoint's rotation";
    EXPECT_NEAR(std::fabs(glm::dot(player().rotation(), quatFromEuler(Vec3(0, 0, 0)))), 1.0f, 1e-3) << "the player is not turned";
    EXPECT_TRUE(shown("Chain/CP2"));
    EXPECT_FALSE(shown("Chain/CP3"));
}

}  // namespace
