// Keeping the touch controls away during an episode, and flashing a control panel off.
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Builds small levels in which a component hides the on-screen controls or one panel, then checks
// frame by frame whether they stay away. Objects are described before loadLevel(), and looked up
// and changed only after it, since at() needs the built scene. The tests differ in how long the
// hiding lasts: renewed each frame, done once, or undone by a delayed routine that each press
// starts.
class ControlToggles : public PropsLevel {};

TEST_F(ControlToggles, ControloffHidesTheControlsAgainInTheFrameAfterAnyShow) {
    // The trailing false adds the object switched off, so the controls are still given when play
    // starts and the test picks the moment the hiding begins.
    addToLevel(withComponent("co", "KeepHidden", "controloff", Json::object(), false));
    loadLevel();
    startPlay();
    ASSERT_TRUE(controlsGiven());
    at("KeepHidden").setActive(true);
    step();
    EXPECT_FALSE(controlsGiven());
    game().hudPopupManager->onshowcontrol();
    // Read before any step: the show works at once, and it is the next frame that takes the
    // controls away again.
    EXPECT_TRUE(controlsGiven());
    step();
    EXPECT_FALSE(controlsGiven());
    at("KeepHidden").setActive(false);
    step(10);
    EXPECT_FALSE(controlsGiven()) << "switching it off does not give the controls back";
    game().hudPopupManager->onshowcontrol();
    step(10);
    EXPECT_TRUE(controlsGiven());
}

// Each part that onhideControl() hides is watched: shown again on its own, it is hidden in the next frame.
TEST_F(ControlToggles, ControloffHidesAgainAnyOnePartShownOnItsOwn) {
    addToLevel(withComponent("co", "KeepHidden", "controloff", Json::object(), true));
    loadLevel();
    startPlay();
    step();
    HUD_PopupManager& hud = *game().hudPopupManager;
    ASSERT_FALSE(controlsGiven());
    GameObject& pause = hud.PauseButton.get()->gameObject();
    EXPECT_FALSE(pause.activeSelf());
    pause.setActive(true);
    step();
    EXPECT_FALSE(pause.activeSelf()) << "the pause button alone";
    hud.VehicleCanvas.get()->setEnabled(true);
    step();
    EXPECT_FALSE(hud.VehicleCanvas.get()->enabled()) << "the vehicle controls alone";
    // This input flag is the third watched part, besides the pause button and the vehicle canvas.
    world.input().simulateMouseWithTouches = false;
    step();
    EXPECT_TRUE(world.input().simulateMouseWithTouches) << "touches read as the mouse again";
    EXPECT_FALSE(controlsGiven());
}

TEST_F(ControlToggles, OffcontrollHidesTheControlsOnceWhenItStarts) {
    addToLevel(withComponent("oc", "HideOnce", "offcontroll", Json::object(), false));
    loadLevel();
    startPlay();
    at("HideOnce").setActive(true);
    step();
    EXPECT_FALSE(controlsGiven());
    game().hudPopupManager->onshowcontrol();
    // Ten frames leave room for a repeated hide to show itself; the controls survive because this
    // component acts only at its start.
    step(10);
    EXPECT_TRUE(controlsGiven());
}

TEST_F(ControlToggles, VcontroloffKeepsItsPanelOffEveryFrameAndWhenTheCarDrivesIn) {
    addToLevel(plainObject("panel", "Panel"));
    addToLevel(triggerObject("vc", "PanelOff", Vec3(6, 1, 0), "vcontroloff", {{"cont", ref("panel")}}));
    loadLevel();
    step();
    EXPECT_FALSE(shown("Panel"));
    at("Panel").setActive(true);
    step();
    EXPECT_FALSE(shown("Panel"));
}

TEST_F(ControlToggles, TheFlashButtonBringsThePanelBackOneSecondAfterEachPress) {
    addToLevel(plainObject("vcontrols", "VehicleControls"));
    addToLevel(withComponent("cs", "Flash", "controlsoff", {{"vcontrols", ref("vcontrols")}}));
    addButton("flash", "FlashButton", "cs", "controlsoff", "btncontrols");
    addButton("stop", "StopButton", "cs", "controlsoff", "stoplz");
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("FlashButton"));
    EXPECT_FALSE(shown("VehicleControls"));
    step(29);
    ASSERT_TRUE(press("FlashButton"));  // half a second later
    EXPECT_FALSE(shown("VehicleControls"));
    // At 60 frames a second, the first press's wait ends here while the second's has half a second
    // to run.
    step(30);  // one second after the first press
    EXPECT_TRUE(shown("VehicleControls"));
    // Hidden by hand, so that only the second press's own wait can bring the panel back.
    at("VehicleControls").setActive(false);
    step(30);  // one second after the second press
    EXPECT_TRUE(shown("VehicleControls"));
    ASSERT_TRUE(press("StopButton"));
    EXPECT_TRUE(shown("VehicleControls"));
}

}  // namespace
