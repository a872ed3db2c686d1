// The shared HUD action button: entering a checkpoint without AutoAction shows it and takes the controls, leaving
// hides it and gives them back, and a press performs the action of the checkpoint that armed it once, never that
// of a checkpoint that is gone, however many press handlers earlier armings left on the button.
#include "checkpoint_fixture.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

// Every perform reports "Go"; the level has enough "Go" objectives to count them.
Json pressReporter(const char* triggerType = "Enter") {
    // No AutoAction here, unlike reporter() in the chain tests, so the checkpoint arms the button
    // on its trigger and the report waits for a press. triggerType picks whether entering or
    // leaving arms it.
    return Json{{"checkPointType", "ObjectiveTask"}, {"objectiveTaskType", "None"}, {"triggerType", triggerType},
                {"ObjectiveName", "Go"}};
}

// Steps a checkpoint on from its update, once, in the frame the test chooses: before that frame's presses.
class StepOnInUpdate : public Component {
public:
    // Must be set before due is raised, because update() calls through it unchecked.
    Ref<CheckPointSystem> target;
    bool due = false;
    void update() override {
        if (!due) return;
        // Cleared before the call so that one raise gives one step, and later frames don't reach
        // for a target that the step has destroyed.
        due = false;
        target->ActivateNextCheckPoint();
    }
};

class ActionButton : public CheckpointLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
        // A report counts when its name matches the current objective, so up to five presses can
        // be counted in a row. "Done" is left over, which keeps the level from being finished by
        // them.
        untimedObjectives({"Go", "Go", "Go", "Go", "Go", "Done"});
    }
    int performed() { return level().ObjectiveCompleted; }
    // The centre of the volume the button tests share: 2 units wide, it spans x 5 to 7 and z -1 to
    // 1, so z = -5 in leave() is well outside.
    void enter() { walkTo(Vec3(6, 1, 0)); }
    void leave() { walkTo(Vec3(6, 1, -5)); }
};

TEST_F(ActionButton, EnteringShowsTheButtonAndTakesTheControlsLeavingGivesThemBack) {
    addChain("Chain", {checkpointObject("CP", Vec3(6, 1, 0), pressReporter()), checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    ASSERT_TRUE(controlsGiven());
    // Going by z = -5 first keeps clear of the volume, so that the entry below comes straight in
    // from the side that leave() goes back to.
    walkTo(Vec3(6, 1, -5));
    enter();
    step(2);
    EXPECT_TRUE(shown("HUD/ActionButton"));
    EXPECT_TRUE(checkpoint("Chain/CP").isArmed());
    EXPECT_FALSE(controlsGiven());
    EXPECT_TRUE(stickFrozen());
    EXPECT_FALSE(shown("HUD/PauseButton"));
    // This works with the controls taken because walkTo moves the CharacterController itself, not
    // through the frozen stick.
    leave();
    step(2);
    EXPECT_FALSE(shown("HUD/ActionButton"));
    EXPECT_FALSE(checkpoint("Chain/CP").isArmed());
    EXPECT_TRUE(controlsGiven());
    EXPECT_FALSE(stickFrozen());
    EXPECT_TRUE(shown("HUD/PauseButton"));
    EXPECT_TRUE(world.log().contains("controls"));
    EXPECT_FALSE(tap("HUD/ActionButton")) << "the hidden button cannot be pressed";
    EXPECT_EQ(performed(), 0) << "leaving before pressing does not perform";
    EXPECT_FALSE(shown("Chain/Next"));
}

TEST_F(ActionButton, APressPerformsOnceHoweverOftenTheCheckpointWasArmed) {
    addChain("Chain", {checkpointObject("CP", Vec3(6, 1, 0), pressReporter())});  // the last link stays
    loadLevel();
    startPlay();
    for (int i = 0; i < 3; ++i) {
        enter();
        step(2);
        leave();
        step(2);
    }
    // The fourth arming after three rounds of entering and leaving, hence 3 + 1 = 4 handlers;
    // disarming removes none.
    enter();
    step(2);
    EXPECT_EQ(actionButton().onClick.listenerCount(), 4u) << "every arming adds a handler";
    ASSERT_TRUE(tap("HUD/ActionButton"));
    step();
    EXPECT_EQ(performed(), 1);
    EXPECT_FALSE(shown("HUD/ActionButton"));
    EXPECT_TRUE(controlsGiven()) << "the task gives the controls back";
    // The checkpoint is the last link and outlives its action, so a real exit and entry arms it
    // again. That adds a fifth handler, yet the count must rise from 1 to 2, not by five.
    leave();
    enter();
    step(2);
    ASSERT_TRUE(tap("HUD/ActionButton"));
    step();
    EXPECT_EQ(performed(), 2);
}

TEST_F(ActionButton, HandlersOfADestroyedCheckpointNeverAct) {
    addChain("Chain", {checkpointObject("A", Vec3(6, 1, 0), pressReporter()),
                       checkpointObject("B", Vec3(6, 1, 0), pressReporter()),
                       checkpointObject("C", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    enter();
    leave();
    enter();
    step(2);
    ASSERT_TRUE(tap("HUD/ActionButton"));
    // Time for A to be destroyed, B to be switched on around the standing player and the physics
    // to report the overlap that arms B.
    step(4);
    EXPECT_EQ(performed(), 1);
    EXPECT_EQ(find("Chain/A"), nullptr);
    ASSERT_TRUE(checkpoint("Chain/B").isArmed()) << "the player stands in the next checkpoint's volume";
    EXPECT_EQ(actionButton().onClick.listenerCount(), 3u) << "A's two handlers stay on the button";
    // This press reaches A's two stale handlers as well as B's one; a total of 2 shows that B's
    // alone performed.
    ASSERT_TRUE(tap("HUD/ActionButton"));
    step();
    EXPECT_EQ(performed(), 2);
    EXPECT_TRUE(shown("Chain/C"));
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(ActionButton, APressInTheFrameItsCheckpointSteppedOnDoesNothing) {
    addChain("Chain", {checkpointObject("A", Vec3(6, 1, 0), pressReporter()), checkpointObject("B", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    StepOnInUpdate& stepper = world.createObject("Stepper").addComponent<StepOnInUpdate>();
    stepper.target = checkpoint("Chain/A");
    enter();
    step(2);
    ASSERT_TRUE(checkpoint("Chain/A").isArmed());
    // Raised after the arming is confirmed, so that the step falls in the very frame of the tap.
    stepper.due = true;
    ASSERT_TRUE(tap("HUD/ActionButton"));  // the chain steps on in this frame's update, the press comes after it
    EXPECT_EQ(find("Chain/A"), nullptr);
    EXPECT_EQ(performed(), 0);
    EXPECT_TRUE(shown("Chain/B"));
}

TEST_F(ActionButton, WithTwoCheckpointsArmedAPressActsForTheLaterOneOnly) {
    addChain("First", {checkpointObject("X", Vec3(6, 1, 0), pressReporter()), checkpointObject("X2", Vec3(40, 1, 40), {})});
    addChain("Second", {checkpointObject("Y", Vec3(6, 1, 0), pressReporter()), checkpointObject("Y2", Vec3(40, 1, 50), {})});
    loadLevel();
    startPlay();
    enter();
    step(2);
    // Both volumes cover the same spot, but the button serves one checkpoint at a time: arming Y
    // disarms X, although the player still stands in X.
    EXPECT_FALSE(checkpoint("First/X").isArmed());
    EXPECT_TRUE(checkpoint("Second/Y").isArmed());
    ASSERT_TRUE(tap("HUD/ActionButton"));
    step();
    EXPECT_EQ(performed(), 1);
    EXPECT_EQ(find("Second/Y"), nullptr);
    EXPECT_NE(find("First/X"), nullptr);
    EXPECT_FALSE(shown("First/X2"));
}

TEST_F(ActionButton, AnExitCheckpointArmsTheButtonWhenThePlayerLeaves) {
    addChain("Chain", {checkpointObject("CP", Vec3(6, 1, 0), pressReporter("Exit")), checkpointObject("Next", Vec3(40, 1, 40), {})});
    loadLevel();
    startPlay();
    enter();
    step(2);
    EXPECT_FALSE(shown("HUD/ActionButton"));
    leave();
    step(2);
    EXPECT_TRUE(shown("HUD/ActionButton"));
    EXPECT_FALSE(controlsGiven());
    // Pressed from outside the volume: for an Exit checkpoint being outside is what armed it,
    // whereas an Enter checkpoint would have been disarmed by now.
    ASSERT_TRUE(tap("HUD/ActionButton"));
    step();
    EXPECT_EQ(performed(), 1);
    EXPECT_TRUE(controlsGiven());
    EXPECT_TRUE(shown("Chain/Next"));
}

}  // namespace
