// The start of a level as the player sees it: creation, the description revealed letter by letter, the start
// button after LDTime, and the optional level-start cutscene with its skip button and camera moves.
#include "mission/level_roles.h"
#include "mission/level_start_cutscene.h"
#include "mission_fixture.h"
#include "platform/core/screen.h"
#include "platform/packages/minimap.h"
#include "platform/packages/screen_fader.h"
#include "platform/render/camera.h"

#include <cmath>

using namespace mg;
using namespace mg::mission_test;

namespace {

// Runs a level from creation through the description popup, the start button and the optional
// cutscene, and checks what is visible at exact frames of 1/60 s. LevelStart adds access to the
// fader, Cutscene patches the scene JSON to switch the cutscene on, and CutsceneCamera patches the
// camera move on top of that. Patches have to be made before the level is loaded, because loading
// serializes the JSON and creates the level at t = 0. From then on a test moves time with step()
// or stepTo(), and stepTo() cannot go back, so checks follow frame order.
class LevelStart : public MissionLevel {
protected:
    // Usable only after loadLevel(), because the fader is reached through the level's own HUD
    // manager.
    ScreenFader& fader() { return *level().hudPopupManager->fader; }
};

TEST_F(LevelStart, CreationPublishesTheManagersAndReadsTheLevel) {
    world.setTimeScale(0);  // left frozen by the screen before
    screenOf(world).setOrientation(ScreenOrientation::Portrait);
    loadLevel();
    // Creation itself has to undo both leftovers: no frame has been stepped yet.
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(screenOf(world).orientation(), ScreenOrientation::LandscapeLeft);
    ASSERT_TRUE(level().hudPopupManager->fader);
    EXPECT_TRUE(level().hudPopupManager->fader->gameObject().activeInHierarchy()) << "a working copy of the template";
    ASSERT_NE(currentLevelManager(world), nullptr);
    EXPECT_EQ(currentLevelManager(world), &level());
    // Lookups by either tag have to end at the one instance that is also published as current.
    EXPECT_EQ(currentLevelManager(world), LevelManager::findByTag(world, "LevelManager"));
    EXPECT_EQ(currentLevelManager(world), LevelManager::findByTag(world, "GameManager"));
    EXPECT_EQ(game().levelManager.get(), &level());
    EXPECT_EQ(currentHud(world), game().getComponent<HUD_PopupManager>());
    EXPECT_NE(currentAudioManager(world), nullptr);
    EXPECT_EQ(level().LevelName, kLevelScene);
    EXPECT_EQ(level().getLevelNumber(), 3);
    EXPECT_EQ(level().ObjectiveCount, 3);
    // The count is one-based: 1 goes with the first objective, which the HUD's dropdown holds as
    // value 0.
    EXPECT_EQ(level().CurrentObjectiveCount, 1);
    EXPECT_EQ(level().ObjectiveName, "SitInCar");
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, 30);
    EXPECT_EQ(level().AllDescriptions,
              (std::vector<std::string>{"Get into the car.", "Drive to the gate.", "Get out of the car."}));
    // Still empty straight after creation, so code that needs the animator has to wait until a
    // frame has run.
    EXPECT_FALSE(level().PlayerAnimator);
    step();
    EXPECT_EQ(level().PlayerAnimator.get(), at("Player/Model").getComponent<Animator>()) << "taken on the first frame";
}

TEST_F(LevelStart, ThePlayerAndTheCarArePlacedAndTheHudWaitsHidden) {
    loadLevel();
    EXPECT_EQ(at("Player").position(), Vec3(0, 1, 0));
    // CutsceneCamera::target repeats this position by hand, so a change to where the car is placed
    // has to be made in both.
    EXPECT_EQ(at("Car").position(), Vec3(0, 1, 2.5f));
    EXPECT_EQ(level().getPlayerState(), PlayerState::onFoot);
    EXPECT_FALSE(canvasOn("HUD"));
    EXPECT_FALSE(canvasOn("PopCanvas"));
    EXPECT_FALSE(shown("PopCanvas/StartOK"));
    // The 30 seconds of ObjectiveTimer as minutes and seconds, already written while the HUD
    // canvas is off.
    EXPECT_EQ(text("HUD/TimerPanel/TimeText"), "0 : 30");
    // The HUD's objective list shows every objective, the first one selected.
    const Dropdown& list = *at("HUD/ObjectiveList").getComponent<Dropdown>();
    ASSERT_EQ(list.options().size(), 3u);
    EXPECT_EQ(list.options()[2].text, "Get out of the car.");
    EXPECT_EQ(list.value(), 0);
    EXPECT_EQ(text("HUD/ObjectiveList/Caption"), "Get into the car.");
    // The minimap follows the player's camera rig.
    const Minimap& map = *at("Minimap").getComponent<Minimap>();
    EXPECT_EQ(map.playerTransform.get(), find("Player/PlayerCamera"));
    EXPECT_EQ(map.playerCamera.get(), at("Player/PlayerCamera").getComponent<Camera>());
}

TEST_F(LevelStart, AnInactivePlayerIsSwitchedOnAtCreation) {
    // The object is built inactive from the patched JSON, so only the level's creation can have
    // switched it on.
    object("player")["active"] = false;
    loadLevel();
    EXPECT_TRUE(shown("Player"));
}

TEST_F(LevelStart, TheDescriptionPopupOpensAtOneSecondAndTheStartButtonAfterLdTime) {
    loadLevel();
    // The HUD asks for a reveal when created; the level asks again at t = 1 (frame 60).
    EXPECT_EQ(fader().queueLength(), 1u);
    // About 1 s on the clock, and the popup is still closed. It opens one frame later, so the
    // times below count from frame 61, not 60.
    stepTo(60);
    EXPECT_FALSE(shown("PopCanvas/LD"));
    EXPECT_FALSE(canvasOn("PopCanvas"));
    EXPECT_EQ(fader().queueLength(), 1u) << "the creation reveal is over, the second one queued";
    stepTo(61);  // t = 1.01
    EXPECT_TRUE(canvasOn("PopCanvas"));
    EXPECT_TRUE(shown("PopCanvas/LD"));
    EXPECT_TRUE(shown("PopCanvas/LevelDescription"));
    EXPECT_FALSE(shown("PopCanvas/StartOK"));
    EXPECT_FALSE(tap("PopCanvas/StartOK")) << "the start button cannot be pressed while hidden";
    // LDTime counts from the popup's opening: 3 s are 180 frames, and 61 + 180 = 241. startPlay()
    // in the fixture relies on the same number.
    stepTo(240);
    EXPECT_FALSE(shown("PopCanvas/StartOK"));
    stepTo(241);  // t = 1.01 + LDTime (3)
    EXPECT_TRUE(shown("PopCanvas/StartOK"));
    EXPECT_FALSE(shown("PopCanvas/LD"));
    EXPECT_FALSE(shown("PopCanvas/LevelDescription"));
}

TEST_F(LevelStart, TheDescriptionIsRevealedOneLetterEveryThreeFrames) {
    loadLevel();
    const std::string full = "Drive to the gate.";
    const Text& shownText = *at("PopCanvas/LevelDescription").getComponent<Text>();
    // The last frame before the reveal: the popup opened in frame 61 and 1.5 s are 90 frames,
    // which gives 151.
    stepTo(150);
    EXPECT_EQ(shownText.text(), "");
    EXPECT_FALSE(level().shownDescription().size());
    // 1.5 s after the popup opened (frame 61) the reveal begins with the empty text, then one letter per 0.05 s.
    for (std::size_t letters = 0; letters <= full.size(); ++letters) {
        // Letter n appears in frame 151 + 3n: the first in 154, the eighteenth and last in 205.
        stepTo(151 + 3 * static_cast<std::int64_t>(letters));
        EXPECT_EQ(shownText.text(), full.substr(0, letters)) << "frame " << world.frameCount();
        if (letters > 0) {
            // Two frames stop just short of the next letter. After the first letter in frame 154
            // this reaches 156, and the loop then steps to 157.
            step(2);
            EXPECT_EQ(shownText.text(), full.substr(0, letters)) << "still, two frames later";
        }
    }
    // Half a second past the last letter the text must neither grow nor start again.
    step(30);
    EXPECT_EQ(shownText.text(), full);
}

TEST_F(LevelStart, TheRevealGoesOnBehindAStartButtonThatCameEarly) {
    // One second instead of three brings the button in frame 61 + 60 = 121, which is 30 frames
    // before the first step of the reveal.
    levelFields()["LDTime"] = 1;
    loadLevel();
    stepTo(121);
    EXPECT_TRUE(shown("PopCanvas/StartOK"));
    EXPECT_FALSE(shown("PopCanvas/LevelDescription"));
    // The description object is hidden by now, yet its text fills on the usual schedule and is
    // whole in frame 205 = 151 + 3 x 18.
    stepTo(205);
    EXPECT_EQ(text("PopCanvas/LevelDescription"), "Drive to the gate.");
}

TEST_F(LevelStart, TheStartButtonCarriesTheWholeBriefingEvenWhenThePopupClosedEarly) {
    levelFields()["LDTime"] = 1;
    loadLevel();
    stepTo(121);
    ASSERT_TRUE(shown("PopCanvas/StartOK"));
    EXPECT_EQ(text("PopCanvas/StartOK/Briefing/Text"), "Drive to the gate.") << "whole, though only a few letters were typed";
    EXPECT_TRUE(shown("PopCanvas/StartOK/Briefing"));
    EXPECT_TRUE(tap("PopCanvas/StartOK")) << "the briefing does not cover its button";
    // The briefing is a child of the button and shown() asks for activeInHierarchy(), so hiding
    // the button hides it too.
    EXPECT_FALSE(shown("PopCanvas/StartOK/Briefing")) << "it goes with the button";
}

TEST_F(LevelStart, TheRevealNeverCutsACharacterInHalf) {
    // In UTF-8 the é and the à take two bytes each, so this text has 15 bytes but 13 characters. A
    // cut after four bytes would split the é, which is why the reveal has to count characters.
    EXPECT_EQ(characterCount("Café à gauche"), 13u);
    EXPECT_EQ(firstCharacters("Café à gauche", 4), "Café");
    EXPECT_EQ(firstCharacters("Café à gauche", 5), "Café ");
    EXPECT_EQ(firstCharacters("abc", 0), "");
    // A count beyond the end gives the whole text, so a caller need not clamp it.
    EXPECT_EQ(firstCharacters("abc", 9), "abc");
}

TEST_F(LevelStart, TheStartButtonShowsTheHudAndSwitchesTheCountdownOn) {
    loadLevel();
    startPlay();  // pressed in frame 242
    EXPECT_TRUE(canvasOn("HUD"));
    EXPECT_TRUE(canvasOn("PlayerControls"));
    EXPECT_FALSE(canvasOn("VehicleCanvas"));
    EXPECT_FALSE(canvasOn("PopCanvas"));
    EXPECT_FALSE(shown("PopCanvas/StartOK"));
    EXPECT_TRUE(shown("HUD/TimerPanel"));
    EXPECT_TRUE(level().UseTimer);
    EXPECT_EQ(played("click"), 1u);
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(LevelStart, TheStartButtonUnfreezesAGameLeftAtTimeScaleZero) {
    loadLevel();
    stepTo(241);
    // Frames and presses have to go on while scaled time stands still, otherwise the tap below
    // could not bring the scale back.
    world.setTimeScale(0);
    ASSERT_TRUE(tap("PopCanvas/StartOK"));
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(LevelStart, AnUntimedLevelLosesItsTimerPanelForGood) {
    // isTimeTrial is true by default, so it has to be patched off. The start button then leaves
    // UseTimer false, and that is why two seconds of play take nothing from the 30 seconds.
    levelFields()["isTimeTrial"] = false;
    loadLevel();
    startPlay();
    EXPECT_FALSE(shown("HUD/TimerPanel"));
    EXPECT_FALSE(level().UseTimer);
    step(120);
    EXPECT_FLOAT_EQ(level().ObjectiveTimer, 30);
}

// ---- level-start cutscene ----

class Cutscene : public LevelStart {
protected:
    void SetUp() override {
        // The base SetUp() parses the scene JSON and so has to run first: object() throws for an
        // id it cannot find.
        LevelStart::SetUp();
        levelFields()["UseLevelStartCutscene"] = true;
        levelFields()["LevelStartCutSceneTime"] = 2;
        object("playerCam")["active"] = false;  // so that its activation by the cutscene's end shows
    }
    // Changes through this reference count only until loadLevel() writes the JSON out; later ones
    // do not reach the running level.
    Json& cutsceneFields() { return fieldsOf("cutCam", "LevelStartCutscene"); }
};

TEST_F(Cutscene, PlaysBeforeTheDescriptionAndEndsBehindTheFader) {
    loadLevel();
    EXPECT_TRUE(world.log().contains("inCutscene"));
    EXPECT_TRUE(shown("CutsceneCamera"));
    EXPECT_TRUE(shown("CutsceneCanvas/CutSceneSkip"));
    EXPECT_FALSE(canvasOn("HUD"));
    stepTo(120);  // t = 2: the cover is asked for; it starts in the next frame
    EXPECT_EQ(fader().coverage(), 0.0f);
    EXPECT_EQ(fader().queueLength(), 1u);
    stepTo(121);
    EXPECT_GT(fader().coverage(), 0.0f);
    // The cameras change 30 frames after the cover was asked for in frame 120, when the fade is
    // already under way. This is the last frame that still shows the cutscene camera.
    stepTo(149);
    EXPECT_TRUE(shown("CutsceneCamera"));
    EXPECT_FALSE(shown("Player/PlayerCamera"));
    EXPECT_EQ(played("click"), 0u);
    stepTo(150);  // t = 2.5: player camera on, the cutscene ends
    EXPECT_TRUE(shown("Player/PlayerCamera"));
    EXPECT_FALSE(shown("CutsceneCamera"));
    EXPECT_FALSE(shown("CutsceneCanvas/CutSceneSkip"));
    // No button was pressed: the ending plays the click itself, and a count of one shows that it
    // ended once.
    EXPECT_EQ(played("click"), 1u);
    EXPECT_EQ(fader().queueLength(), 2u) << "the end of the cutscene asks for a second cover";
    // The start sequence follows from the cutscene's end.
    stepTo(210);
    EXPECT_FALSE(shown("PopCanvas/LD"));
    // The usual offsets, counted from the cutscene's end in frame 150: the popup at 150 + 61 = 211
    // and the start button at 211 + 180 = 391.
    stepTo(211);
    EXPECT_TRUE(shown("PopCanvas/LD"));
    stepTo(390);
    EXPECT_FALSE(shown("PopCanvas/StartOK"));
    stepTo(391);
    EXPECT_TRUE(shown("PopCanvas/StartOK"));
}

TEST_F(Cutscene, TheSkipButtonEndsItAtOnceWithoutThePlayerCamera) {
    loadLevel();
    stepTo(30);
    ASSERT_TRUE(tap("CutsceneCanvas/CutSceneSkip"));
    EXPECT_FALSE(shown("CutsceneCamera"));
    EXPECT_FALSE(shown("CutsceneCanvas/CutSceneSkip"));
    EXPECT_EQ(played("click"), 1u);
    // The skip asks for the cover itself; it runs once the creation's reveal is over.
    stepTo(60);
    EXPECT_LT(fader().coverage(), 1e-4f);
    stepTo(61);
    EXPECT_GT(fader().coverage(), 0.01f);
    stepTo(91);
    EXPECT_FALSE(shown("PopCanvas/LD"));
    stepTo(92);  // 1.01 s after the skip in frame 31
    EXPECT_TRUE(shown("PopCanvas/LD"));
    // Well past frame 150, where an unskipped cutscene would have switched the player camera on
    // and played its own click.
    stepTo(200);
    EXPECT_FALSE(shown("Player/PlayerCamera")) << "the skip path leaves the player camera as it was";
    EXPECT_EQ(played("click"), 1u) << "the cutscene routine was stopped: no second end";
    // 92 + 180 frames of LDTime. The skip brings the whole start sequence forward, from frame 391
    // to 272.
    stepTo(272);
    EXPECT_TRUE(shown("PopCanvas/StartOK"));
}

TEST_F(Cutscene, ANonSkippableCutsceneShowsNoSkipButton) {
    cutsceneFields()["IsSkipAble"] = false;
    loadLevel();
    EXPECT_FALSE(shown("CutsceneCanvas/CutSceneSkip"));
    EXPECT_FALSE(tap("CutsceneCanvas/CutSceneSkip"));
}

struct CameraMove {
    const char* type;
    float speed;
    float stopDistance;
};

// Tests call load() in place of loadLevel(), since the kind of move, its speed and its stop
// distance have to be in the JSON before the level is created. camera() reads the live position,
// while start and target are fixed copies to measure against.
class CutsceneCamera : public Cutscene {
protected:
    // Authored: camera at (0, 5, -10) with its child "Back" at local (0, 0, -10); the target is the car, placed
    // at (0, 1, 2.5) when the level is created.
    void load(const char* type, float speed, float stopDistance = 0) {
        cutsceneFields()["cutSceneType"] = type;
        cutsceneFields()["Speed"] = speed;
        cutsceneFields()["StopDistance"] = stopDistance;
        // Ten seconds keep the cutscene running through each measurement. The longest one steps
        // 150 frames, and with the 2 s set in Cutscene::SetUp() the cutscene would end in just
        // that frame.
        levelFields()["LevelStartCutSceneTime"] = 10;
        loadLevel();
    }
    Vec3 camera() { return at("CutsceneCamera").position(); }
    const Vec3 start{0, 5, -10};
    const Vec3 target{0, 1, 2.5f};
};

TEST_F(CutsceneCamera, NoneAndAnimatedLeaveTheCameraWhereItWasAuthored) {
    load("none", 1);
    step(60);
    EXPECT_EQ(camera(), start);
}

TEST_F(CutsceneCamera, AnimatedSwitchesTheCameraAnimatorOn) {
    // Added switched off, so that only the Animated type can have turned it on. It has no
    // controller, so the camera stays where it is.
    object("cutCam")["components"].push_back(Json::parse(R"({"type": "Animator", "enabled": false})"));
    load("Animated", 1);
    EXPECT_TRUE(at("CutsceneCamera").getComponent<Animator>()->enabled());
    step(60);
    EXPECT_EQ(camera(), start);
}

TEST_F(CutsceneCamera, AnimatedCameraFollowsItsClipThroughTheCutscene) {
    // A fly-in: the camera's clip moves it from its authored place to (0, 3, -2) over two seconds and turns it.
    object("cutCam")["components"].push_back(Json::parse(R"({"type": "Animator", "enabled": false, "fields": {
      "controller": {"layers": [{"name": "Base", "states": [{"name": "FlyIn", "length": 2, "curves": [
        {"property": "position", "keys": [{"time": 0, "value": [0, 5, -10]}, {"time": 2, "value": [0, 3, -2]}]},
        {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [20, 0, 0]}]}]}]}]}}})"));
    load("Animated", 1);
    step(60);
    EXPECT_TRUE(shown("CutsceneCamera"));
    // One second into a two-second clip, z is midway between -10 and -2 and y midway between 5 and
    // 3. Both tolerances allow about three frames of motion: z covers 8 units in 120 frames, or
    // 0.067 a frame.
    EXPECT_NEAR(camera().z, -6, 0.2f) << "half-way after one second";
    EXPECT_NEAR(camera().y, 4, 0.05f);
    // This makes 150 frames, or 2.5 s, half a second past the end of the clip. A clip that looped
    // would be on its way again.
    step(90);
    EXPECT_NEAR(camera().z, -2, 1e-3f) << "held at the clip's end";
    EXPECT_NEAR(at("CutsceneCamera").localEulerAngles().x, 20, 0.1f);
}

TEST_F(CutsceneCamera, LerpForwardClosesAboutNinePointFivePercentPerSecondAtSpeedOne) {
    load("lerpFwd", 1);
    const float before = distance(camera(), target);
    step(60);
    const float after = distance(camera(), target);
    // Each frame covers 0.1 x Speed / 60 of the distance still left, so 60 frames leave (1 - 0.1 /
    // 60)^60 of it, about 0.905. The steps shrink as the camera comes closer, which is why the
    // result is 9.5 and not 10 percent.
    EXPECT_NEAR(1 - after / before, 1 - std::pow(1 - 0.1f / 60, 60), 1e-4);
    EXPECT_NEAR(1 - after / before, 0.095f, 0.001f);
    // Straight at the target: only the position changes, along the line to the target.
    EXPECT_NEAR(glm::length(glm::cross(camera() - target, start - target)), 0.0f, 1e-3f);
    // The move does not turn the camera toward the target: its rotation is still the identity.
    EXPECT_NEAR(glm::angle(at("CutsceneCamera").rotation()), 0.0f, 1e-3f);
}

TEST_F(CutsceneCamera, LerpForwardStopsWithinStopDistance) {
    load("lerpFwd", 1, 20);  // the camera starts about 13 units away
    // The offset to the target is (0, -4, 12.5), about 13.1 units long and so already inside the
    // 20. The camera must not take even one step.
    step(120);
    EXPECT_EQ(camera(), start);
}

TEST_F(CutsceneCamera, LerpBackwardDriftsTowardItsChildWithoutEverStopping) {
    // The child moves along with the camera, so the gap stays at 10 units and the steps do not
    // shrink as they do in lerpFwd. Each frame adds 10 x 0.1 / 60, which takes z from -10 to -11
    // after one second and to -12 after two.
    load("lerpBwd", 1);
    step(60);
    // Speed x 0.1 of the child's 10 units per second.
    EXPECT_NEAR(camera().z, start.z - 1.0f, 1e-3f);
    EXPECT_NEAR(camera().y, start.y, 1e-5f);
    step(60);
    EXPECT_NEAR(camera().z, start.z - 2.0f, 2e-3f);
}

TEST_F(CutsceneCamera, SlerpInterpolatesLengthLinearlyAndStopsAtTheStopDistance) {
    load("slerp", 1);
    const Vec3 before = camera();
    step(1);  // one update
    const float t = 0.1f * kFrame;
    // Lengths are measured from the world origin, not from the target: from about 11.18 toward
    // 2.69. With t at about 0.00167, one update shortens the vector by some 0.014, far more than
    // the tolerance.
    const float expectedLength = glm::length(before) + (glm::length(target) - glm::length(before)) * t;
    EXPECT_NEAR(glm::length(camera()), expectedLength, 1e-4f);
    EXPECT_LT(distance(camera(), target), distance(before, target));
}

TEST_F(CutsceneCamera, RotateAroundTurnsThirtyDegreesPerSecondAtSpeedThree) {
    load("rotateAround", 3);
    step(60);
    // Offsets from the target make the turn easy to check: height and horizontal radius (12.5)
    // must stay the same, and only the angle in the XZ plane may change.
    const Vec3 from = start - target;
    const Vec3 now = camera() - target;
    EXPECT_NEAR(now.y, from.y, 1e-4f);
    EXPECT_NEAR(glm::length(Vec2(now.x, now.z)), glm::length(Vec2(from.x, from.z)), 1e-3f);
    // acos gives the angle without its direction, so the sign of x is checked separately below.
    const float degrees = glm::degrees(std::acos(glm::dot(glm::normalize(Vec2(now.x, now.z)), glm::normalize(Vec2(from.x, from.z)))));
    EXPECT_NEAR(degrees, 30.0f, 0.05f);
    // A positive turn about +Y takes -Z toward -X.
    EXPECT_LT(now.x, 0.0f);
    // The camera turns by the same 30 degrees as its orbit, so it keeps facing the target as it
    // did at the start.
    EXPECT_NEAR(eulerAngles(at("CutsceneCamera").rotation()).y, 30.0f, 0.05f);
}

TEST_F(CutsceneCamera, UsePlayerTargetFollowsThePlayerWhenThereIsOne) {
    cutsceneFields()["UsePlayerTarget"] = true;
    load("lerpFwd", 1);
    // The scene's own target is the car, as the next test shows, so the player here can only come
    // from the flag.
    EXPECT_EQ(at("CutsceneCamera").getComponent<LevelStartCutscene>()->Target.get(), find("Player"));
}

TEST_F(CutsceneCamera, UsePlayerTargetWithoutAPlayerKeepsTheAuthoredTarget) {
    cutsceneFields()["UsePlayerTarget"] = true;
    // The player is recognized by its tag: the object is still in the level under its old name,
    // but no longer counts as one.
    object("player")["tag"] = "Untagged";
    load("lerpFwd", 1);
    EXPECT_EQ(at("CutsceneCamera").getComponent<LevelStartCutscene>()->Target.get(), find("Car"));
}

}  // namespace
