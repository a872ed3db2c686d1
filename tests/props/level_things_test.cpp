// Small level devices: the environment swap, the direction arrow, the chore done by repeated presses, the elevator
// and the panel close buttons.
#include "props_fixture.h"

#include "platform/ui/slider.h"
#include "props/levelthingsworking.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Builds a small level for each device, drives it with the player, the car, a button press or
// plain frames, and checks what is shown or where things stand afterwards. Each level test edits
// the level's JSON first and calls loadLevel after that; from then on it works on live objects
// looked up by path, so later JSON edits would come too late. Tests that press buttons or move the
// player also call startPlay, while the elevator runs without it. Frames stand for time, 60 steps
// to the second. The chore has its own fixture, and its progress rule is also tested as a plain
// function without a level.
class LevelThings : public PropsLevel {};

// The parameter picks who enters the zone: true puts the car there, false the player.
class EnvironmentSwap : public PropsLevel, public ::testing::WithParamInterface<bool> {};

TEST_P(EnvironmentSwap, SwapsHalfASecondAfterThePlayerOrTheCarEnters) {
    addToLevel(plainObject("day", "Day"));
    addToLevel(plainObject("night", "Night", false));
    addToLevel(triggerObject("ce", "Swap", Vec3(6, 1, 0), "changeenv", {{"env1", ref("day")}, {"env2", ref("night")}}));
    loadLevel();
    startPlay();
    if (GetParam())
        putCar(Vec3(6, 1, 0), 2);
    else
        putPlayer(Vec3(6, 1, 0), 2);
    // Entering only starts the delay, so the old environment must still be there. The 31 frames
    // that follow are about 0.52 s, just past the half second.
    EXPECT_TRUE(shown("Day"));
    step(31);
    EXPECT_FALSE(shown("Day"));
    EXPECT_TRUE(shown("Night"));
}

INSTANTIATE_TEST_SUITE_P(Props, EnvironmentSwap, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Car" : "Player"); });

TEST_F(LevelThings, AThrownBallDoesNotSwapTheEnvironment) {
    addToLevel(plainObject("day", "Day"));
    addToLevel(plainObject("night", "Night", false));
    addToLevel(triggerObject("ce", "Swap", Vec3(6, 1, 0), "changeenv", {{"env1", ref("day")}, {"env2", ref("night")}}));
    // The ball starts well outside the zone and is moved in after loading, so it enters during
    // play. The collider and body make it a real physics object, and without gravity it stays
    // where it is put.
    addToLevel(Json{{"name", "Ball"},
             {"position", {30, 1, 0}},
             {"components",
              {{{"type", "Collider"}, {"fields", {{"shape", "Sphere"}, {"radius", 0.3}}}},
               {{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}}}}});
    loadLevel();
    startPlay();
    at("Ball").setPosition(Vec3(6, 1, 0));
    // A full second is twice the swap delay, so a swap started by the ball would have shown by
    // now.
    step(60);
    EXPECT_TRUE(shown("Day"));
}

TEST_F(LevelThings, TheDirectionArrowFacesItsTargetAndItsButtonsShowAndHideIt) {
    addToLevel(plainObject("arrowTarget", "ArrowTarget"));
    object("arrowTarget")["position"] = {10, 0, 0};
    Json arrow = withComponent("da", "DirectionArrow", "directionarrow", {{"target", ref("arrowTarget")}, {"navarrow", ref("arrowModel")}});
    // The switched model is a child of the arrow, so hiding it leaves the object that carries the
    // behaviour active.
    arrow["children"] = {plainObject("arrowModel", "Model", false)};
    addToLevel(arrow);
    addButton("navOn", "NavOn", "da", "directionarrow", "activenav");
    addButton("navOff", "NavOff", "da", "directionarrow", "deactivenav");
    loadLevel();
    startPlay();
    // The target lies straight along +X, so the forward vector has to be (1, 0, 0) in the
    // horizontal plane.
    const Vec3 facing = at("DirectionArrow").forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-4f);
    at("ArrowTarget").setPosition(Vec3(0, 0, -10));
    // A single frame is enough for the half-pixel tolerance below to hold, so the arrow snaps to
    // its target rather than easing towards it.
    step();
    EXPECT_NEAR(at("DirectionArrow").forward().z, -1.0f, 1e-4f);
    ASSERT_TRUE(press("NavOn"));
    EXPECT_TRUE(shown("DirectionArrow/Model"));
    ASSERT_TRUE(press("NavOff"));
    EXPECT_FALSE(shown("DirectionArrow/Model"));
}

class Chore : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        Json slider = plainObject("choreSlider", "ChoreSlider");
        slider["components"] = {{{"type", "Slider"}}};
        // The slider goes under the HUD object, not to the top of the level, because the tests
        // find it at "HUD/ChoreSlider".
        object("hud")["children"].push_back(slider);
        addToLevel(plainObject("working", "WorkingAnimation"));
        addToLevel(withComponent("chore", "Chore", "levelthingsworking",
                          {{"playtask", ref("choreButton")}, {"slide", ref("choreSlider")}, {"workinganim", ref("working")}}));
        addButton("choreButton", "ChoreButton", "chore", "levelthingsworking", "starttask");
    }
    float slider() { return component<Slider>("HUD/ChoreSlider").value(); }
};

TEST_F(Chore, NineteenPressesShowNinetyFivePercentAndTheTwentiethFinishesTheChore) {
    loadLevel();
    startPlay();
    // Each press adds a twentieth: 19 x 0.05 = 0.95. The button and the animation stay on and the
    // player has no controls until the last press.
    for (int i = 0; i < 19; ++i) ASSERT_TRUE(press("ChoreButton")) << "press " << i + 1;
    EXPECT_NEAR(slider(), 0.95f, 1e-5f);
    EXPECT_TRUE(shown("HUD/ChoreButton"));
    EXPECT_TRUE(shown("WorkingAnimation"));
    EXPECT_FALSE(controlsGiven());
    ASSERT_TRUE(press("ChoreButton"));
    EXPECT_FALSE(shown("HUD/ChoreButton"));
    EXPECT_FALSE(shown("HUD/ChoreSlider"));
    EXPECT_FALSE(shown("WorkingAnimation"));
    EXPECT_TRUE(controlsGiven());
    // The comparison is strict because the sum of twenty single-precision steps ends slightly
    // above 1 instead of exactly on it.
    EXPECT_GT(component<levelthingsworking>("Chore").currentValue, 1.0f);
}

TEST(ChoreProgress, SinglePrecisionPassesOneOnTheTwentiethPressAndAnExactOneOrADisabledChoreStays) {
    float v = 0;
    int presses = 0;
    // Repeats the press until the value reaches 1. If rounding left the sum just below 1, a 21st
    // press would be needed and the count below would fail.
    while (v < 1.0f) {
        v = choreProgressAfterPress(v, true);
        ++presses;
    }
    EXPECT_EQ(presses, 20);
    // A value already at exactly 1 gets no further step, and with the flag false the value comes
    // back unchanged, here 0.3.
    EXPECT_EQ(choreProgressAfterPress(1.0f, true), 1.0f);
    EXPECT_EQ(choreProgressAfterPress(0.3f, false), 0.3f);
}

TEST_F(LevelThings, TheElevatorRidesToItsTopFloorAtTwoUnitsASecondAndStopsThere) {
    Json lift = withComponent("lift", "Elevator", "elevator", Json::object());
    // The ride runs from y = -2.28 to y = -12.28, so the "top" floor has the lower y. Ten units at
    // two a second take five seconds.
    lift["position"] = {-12, -2.28, 8};
    addToLevel(lift);
    loadLevel();
    step(2);
    // The height is read after two frames, so the check below measures exactly 60 frames of travel
    // whatever happened while the level was starting.
    const float startY = at("Elevator").position().y;
    step(60);
    EXPECT_NEAR(at("Elevator").position().y - startY, -2.0f, 0.05f);
    // With the second already measured this makes six seconds, one more than the ride needs, so
    // the final position also shows that the elevator does not overshoot.
    step(60 * 5);
    const Vec3 top = at("Elevator").position();
    EXPECT_NEAR(top.x, -12.0f, 1e-4f);
    EXPECT_NEAR(top.y, -12.28f, 1e-4f);
    EXPECT_NEAR(top.z, 8.0f, 1e-4f);
}

TEST_F(LevelThings, ExitClosesItsPanelAndExit1AlsoResumesAPausedGame) {
    Json panel = plainObject("panel1", "Panel1");
    // The panel is its own close button: the click targets the same object, whose component then
    // hides it.
    panel["components"] = {{{"type", "Image"}},
                           {{"type", "Button"},
                            {"fields", {{"onClick", {{{"target", ref("panel1")}, {"component", "exit"}, {"operation", "exitt"}}}}}}},
                           {{"type", "exit"}}};
    object("hud")["children"].push_back(panel);
    Json paused = plainObject("panel2", "Panel2");
    paused["components"] = {{{"type", "Image"}},
                            {{"type", "Button"},
                             {"fields", {{"onClick", {{{"target", ref("panel2")}, {"component", "exit1"}, {"operation", "exitt"}}}}}}},
                            {{"type", "exit1"}}};
    object("hud")["children"].push_back(paused);
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("Panel1"));
    EXPECT_FALSE(shown("HUD/Panel1"));
    // A time scale of zero is the paused state. The press has to get through while game time
    // stands still, and the close operation has to put the scale back to 1.
    world.setTimeScale(0);
    ASSERT_TRUE(press("Panel2"));
    EXPECT_FALSE(shown("HUD/Panel2"));
    EXPECT_EQ(world.timeScale(), 1.0f);
}

}  // namespace
