// The HUD as episodes use it: messages with their scheduled hides, taking the controls away and giving them back
// by the player's mode, the movement stick's freeze and recentre, the objective popup, the sit-in button switch
// and the sound player.
#include "mission/control_objectives.h"
#include "mission/controls_shift.h"
#include "mission/level_roles.h"
#include "mission_fixture.h"
#include "platform/packages/joystick.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

class Hud : public MissionLevel {
protected:
    // Every test starts with the level loaded and play begun, on foot unless it sets another mode.
    void SetUp() override {
        MissionLevel::SetUp();
        loadLevel();
        startPlay();
    }
    HUD_PopupManager& hud() { return currentHudOrThrow(world); }
    // Note the sense of the stick's domove flag in these tests: true means frozen, false means it
    // follows drags.
    Joystick& stick() { return *at("PlayerControls/Stick").getComponent<Joystick>(); }
    // Holds the mouse on the stick and drags it `dx` pixels to the right.
    void holdStickAndDrag(float dx) {
        // Press, half way and full distance each get their own frame, so the stick sees a press at
        // rest followed by a drag. The button is still down on return, and the caller has to end
        // the gesture with releaseMouse.
        const Vec2 rest = stick().restPosition();
        world.input().queueMouseMove(rest);
        world.input().queueMouseButton(0, true);
        step();
        world.input().queueMouseMove(rest + Vec2(dx / 2, 0));
        step();
        world.input().queueMouseMove(rest + Vec2(dx, 0));
        step();
    }
    void releaseMouse() {
        world.input().queueMouseButton(0, false);
        step();
    }
};

TEST_F(Hud, AMessageShowsAndItsOwnHideComesAfterItsTime) {
    hud().ShowMessage("you need to be in the vehicle", 2);
    const std::int64_t shownAt = world.frameCount();
    EXPECT_TRUE(shown("HUD/Message"));
    EXPECT_EQ(text("HUD/Message"), "you need to be in the vehicle");
    // Two seconds are 120 frames, so the message is still up at frame 119 and gone one step later.
    stepTo(shownAt + 119);
    EXPECT_TRUE(shown("HUD/Message"));
    step();
    EXPECT_FALSE(shown("HUD/Message"));
}

TEST_F(Hud, AnEarlierScheduledHideAlsoHidesALaterMessage) {
    // The first hide is due at frame 120 and the second at 210. The second message, shown at frame
    // 90, is therefore up for only 30 frames instead of its 120, because a new message does not
    // cancel the hide of an older one.
    const std::int64_t first = world.frameCount();
    hud().ShowMessage("you need to be in the vehicle", 2);
    stepTo(first + 90);  // t = 1.5
    hud().ShowMessage("get into the car", 2);
    EXPECT_EQ(text("HUD/Message"), "get into the car");
    stepTo(first + 119);
    EXPECT_TRUE(shown("HUD/Message"));
    stepTo(first + 120);  // t = 2: the first call's hide
    EXPECT_FALSE(shown("HUD/Message"));
    stepTo(first + 300);
    EXPECT_FALSE(shown("HUD/Message"));
}

TEST_F(Hud, AMessageWithoutTimeOnlyChangesTheText) {
    hud().ShowMessage("quiet");
    EXPECT_EQ(text("HUD/Message"), "quiet");
    EXPECT_FALSE(shown("HUD/Message"));
    hud().ShowMessage("shown", 1);
    // Without a time the object's visibility is left as it was: hidden stays hidden above, and
    // here the message that is already up only gets new text.
    hud().ShowMessage("replaced");
    EXPECT_TRUE(shown("HUD/Message"));
    EXPECT_EQ(text("HUD/Message"), "replaced");
}

TEST_F(Hud, TakingTheControlsAwayHidesPauseCanvasesAndFreezesTheStick) {
    // Set to the opposite first, so that finding it true afterwards shows the hide switched it on.
    world.input().simulateMouseWithTouches = false;
    hud().onhideControl();
    EXPECT_FALSE(shown("HUD/PauseButton"));
    EXPECT_FALSE(canvasOn("PlayerControls"));
    EXPECT_FALSE(canvasOn("VehicleCanvas"));
    EXPECT_TRUE(stick().domove);
    EXPECT_TRUE(world.input().simulateMouseWithTouches);
    EXPECT_TRUE(canvasOn("HUD")) << "the HUD itself stays";
}

TEST_F(Hud, TakingTheControlsAwayRecentresAHeldStick) {
    holdStickAndDrag(60);
    // 60 pixels of a movement range of 100 give 0.6.
    ASSERT_FLOAT_EQ(stick().horizontal(), 0.6f);
    hud().onhideControl();
    // The mouse is still held here, so it is the hide and not a release that centres the knob. The
    // virtual axis has to go to 0 with it, or whatever reads the axis would keep seeing 0.6.
    EXPECT_EQ(stick().knobOffset(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(world.input().axis("Horizontall"), 0);
    releaseMouse();
}

TEST_F(Hud, AFrozenStickIgnoresDragsUntilTheControlsComeBack) {
    hud().onhideControl();
    // Even with its canvas switched back on by hand, a frozen stick ignores drags.
    at("PlayerControls").getComponent<Canvas>()->setEnabled(true);
    holdStickAndDrag(250);
    EXPECT_EQ(stick().knobOffset(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(world.input().axis("Horizontall"), 0);
    // Ends the ignored drag first, so the next one begins with a fresh press on the working stick.
    releaseMouse();
    hud().onshowcontrol();
    holdStickAndDrag(250);
    EXPECT_EQ(stick().knobOffset(), Vec2(100, 0)) << "a 250-pixel drag stops at the movement range";
    EXPECT_FLOAT_EQ(world.input().axis("Horizontall"), 1);
    releaseMouse();
    EXPECT_EQ(stick().knobOffset(), Vec2(0, 0));
}

TEST_F(Hud, GivingTheControlsBackOnFootRestoresEverything) {
    hud().onhideControl();
    hud().onhideControl();  // not counted: one show gives them back
    // The object is switched off as well as its canvas, so giving the controls back has to restore
    // both.
    at("PlayerControls").setActive(false);
    world.input().simulateMouseWithTouches = false;
    hud().onshowcontrol();
    EXPECT_TRUE(shown("HUD/PauseButton"));
    EXPECT_TRUE(canvasOn("PlayerControls"));
    EXPECT_TRUE(shown("PlayerControls"));
    EXPECT_FALSE(stick().domove);
    EXPECT_TRUE(world.input().simulateMouseWithTouches);
    EXPECT_FALSE(canvasOn("VehicleCanvas"));
}

// The show goes by the level's mode at the moment it is called. Riding brings neither the pause
// button nor the stick back, so the stick stays frozen until a show on foot.
TEST_F(Hud, GivingTheControlsBackInTheCarBringsOnlyTheDrivingCanvas) {
    level().SetPlayerState(PlayerState::onRide);
    hud().onhideControl();
    hud().onshowcontrol();
    EXPECT_TRUE(canvasOn("VehicleCanvas"));
    EXPECT_FALSE(canvasOn("PlayerControls"));
    EXPECT_FALSE(shown("HUD/PauseButton")) << "the pause button stays as the hide left it";
    EXPECT_TRUE(stick().domove);
}

// onShowHUD picks the control canvas by mode, as onshowcontrol does, but leaves domove alone.
// After onhideControl it can therefore leave a visible stick that does not react.
TEST_F(Hud, ShowingTheHudAfterAHideBringsTheCanvasesBackButNotTheStick) {
    hud().onhideControl();
    hud().onHideHUD();
    EXPECT_FALSE(canvasOn("HUD"));
    hud().onShowHUD();
    EXPECT_TRUE(canvasOn("HUD"));
    EXPECT_TRUE(canvasOn("PlayerControls"));
    EXPECT_TRUE(stick().domove);
    level().SetPlayerState(PlayerState::onRide);
    hud().onShowHUD();
    EXPECT_TRUE(canvasOn("VehicleCanvas"));
}

TEST_F(Hud, HidingTheHudLeavesTheControlCanvasesAlone) {
    hud().onHideHUD();
    EXPECT_FALSE(canvasOn("HUD"));
    EXPECT_TRUE(canvasOn("PlayerControls"));
}

// Code that reads the axes has to use these exact spellings, double l included, since the stick
// registers its virtual axes under them.
TEST_F(Hud, TheStickKeepsItsPackageDefaults) {
    EXPECT_FALSE(stick().domove);
    EXPECT_EQ(stick().MovementRange, 100);
    EXPECT_EQ(stick().axesToUse, Joystick::AxisOption::Both);
    EXPECT_EQ(stick().horizontalAxisName, "Horizontall");
    EXPECT_EQ(stick().verticalAxisName, "Verticall");
    EXPECT_TRUE(world.input().hasVirtualAxis("Horizontall"));
    EXPECT_TRUE(world.input().hasVirtualAxis("Verticall"));
}

TEST_F(Hud, TheObjectivePopupKeepsTheListOpenUntilItIsClosed) {
    Dropdown& list = *at("HUD/ObjectiveList").getComponent<Dropdown>();
    // Switched on by hand, so finding the canvas off after the Close tap shows that closing did
    // it.
    at("PopCanvas").getComponent<Canvas>()->setEnabled(true);
    at("PopCanvas/ObjectivePopup").setActive(true);
    EXPECT_TRUE(list.isExpanded());
    EXPECT_EQ(at("HUD/ObjectiveList/Template/Item/ItemLabel/Icon").getComponent<Image>()->sprite, "objective_icon");
    // Hiding the list does not last while the popup is active, since the next frame expands it
    // again. Only closing the popup collapses it for good, which the ten frames at the end
    // confirm.
    list.hide();
    step();
    EXPECT_TRUE(list.isExpanded()) << "opened again every frame";
    ASSERT_TRUE(tap("PopCanvas/ObjectivePopup/Close"));
    EXPECT_FALSE(shown("PopCanvas/ObjectivePopup"));
    EXPECT_FALSE(canvasOn("PopCanvas"));
    EXPECT_FALSE(list.isExpanded());
    step(10);
    EXPECT_FALSE(list.isExpanded());
}

TEST_F(Hud, TheSitInSwitchShowsAndHidesTheButton) {
    ControlsShift& shift = *at("SitInShift").getComponent<ControlsShift>();
    shift.ShowButton();
    // activeSelf reads the button's own flag, so the result does not depend on whether its parents
    // are shown.
    EXPECT_TRUE(at("HUD/SitInCar").activeSelf());
    shift.HideButton();
    EXPECT_FALSE(at("HUD/SitInCar").activeSelf());
}

TEST_F(Hud, TheSoundPlayerPlaysItsClipsOnceAndNothingForAnAbsentClip) {
    AudioManager& audio = *currentAudioManager(world);
    // The log already holds the start button's click, so the absent clip is checked against this
    // count and not against zero.
    const std::size_t before = world.system<AudioSystem>()->playedLog().size();
    audio.PlaySound(AudioClip{});
    EXPECT_EQ(world.system<AudioSystem>()->playedLog().size(), before);
    audio.PlaySound(audio.correct);
    audio.PlaySound(audio.correct);
    EXPECT_EQ(played("correct"), 2u) << "one-shots overlap";
    // A scene binding names one of the manager's clips, or any clip.
    at("Managers/Audio").sendMessage("PlaySound", Value(std::string("wrong")));
    at("Managers/Audio").sendMessage("PlaySound", Value(std::string("Click")));
    at("Managers/Audio").sendMessage("PlaySound", Value(std::string("horn")));
    EXPECT_EQ(played("wrong"), 1u);
    EXPECT_EQ(played("click"), 2u) << "the start button's click and this one";
    EXPECT_EQ(played("horn"), 1u);
    // The last entry is the horn, which shows that a clip named only by the message's string is
    // played as a one-shot too.
    const PlayedSound& last = world.system<AudioSystem>()->playedLog().back();
    EXPECT_TRUE(last.oneShot);
}

}  // namespace
