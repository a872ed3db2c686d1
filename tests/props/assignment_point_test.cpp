// The assignment point: its panel opens when anything arrives and its exit button puts the HUD displays back.
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// A zone at (6, 1, 0) with the panel hidden and the three displays shown, so each test sees both
// directions of the switch. The zone also holds a reference to itself in "assigncube".
class AssignmentPoint : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        addToLevel(plainObject("panel", "AssignmentPanel", false));
        addToLevel(plainObject("navDisplay", "Nav"));
        addToLevel(plainObject("taskDisplay", "Task"));
        addToLevel(plainObject("timeDisplay", "Time"));
        addToLevel(triggerObject("ap", "AssignmentPoint", Vec3(6, 1, 0), "asiignmentpointtrig",
                 {{"signment", ref("panel")},
                  {"nav", ref("navDisplay")},
                  {"task", ref("taskDisplay")},
                  {"time", ref("timeDisplay")},
                  {"assigncube", ref("ap")},
                  {"gm", ref("gmObj")}}));
        // Ties the button to the "exit" operation of the component on the zone.
        addButton("apExit", "AssignmentExit", "ap", "asiignmentpointtrig", "exit");
    }
};

// Arrives by car, while the exit test sends the player on foot; either one opens the point.
TEST_F(AssignmentPoint, TheCarArrivingOpensThePanelHidesTheDisplaysAndTakesTheControls) {
    loadLevel();
    startPlay();
    putCar(Vec3(6, 1, 0), 4);
    EXPECT_TRUE(shown("AssignmentPanel"));
    EXPECT_FALSE(shown("Nav"));
    EXPECT_FALSE(shown("Task"));
    EXPECT_FALSE(shown("Time"));
    EXPECT_FALSE(controlsGiven());
}

TEST_F(AssignmentPoint, ExitClosesThePanelBringsTheDisplaysBackAndRemovesTheMarkerButKeepsTheControlsAway) {
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0), 4);
    // An assertion, because the checks below mean nothing if the press did not go through.
    ASSERT_TRUE(press("AssignmentExit"));
    EXPECT_FALSE(shown("AssignmentPanel"));
    EXPECT_TRUE(shown("Nav"));
    EXPECT_TRUE(shown("Task"));
    EXPECT_TRUE(shown("Time"));
    // The marker that disappears is the zone's own object, reached through "assigncube".
    EXPECT_FALSE(shown("AssignmentPoint"));
    // Closing the panel does not hand the controls back.
    EXPECT_FALSE(controlsGiven());
}

}  // namespace
