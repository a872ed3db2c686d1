// The lock-picking panel: the pick follows the pointer across the screen's width; holding the rotate key (or, on a
// touch screen, the rotate button) turns the cylinder, which only stays turned while the pick sits in the hidden
// sweet spot; past 330 degrees the lock opens, the panel hides and the level is won, once.
#include "panel_fixture.h"
#include "minigames/lock_picker.h"
#include "platform/core/screen.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_rect.h"

using namespace mg;
using namespace mg::panel_test;

namespace {

// Checks the angle arithmetic on its own first, then the lock panel inside a loaded level. The
// fixture writes the panel, its parts and its sounds as scene data; each panel test then calls
// start(), queues pointer, key or touch input and steps frames so that the input takes effect. The
// sweet spot is read from the live component, and pointer positions are worked out from it, so the
// tests hold wherever it lands. Most expected angles rest on one rate: ten degrees of cylinder for
// each second of turning in the spot, at 60 frames a second.
TEST(PickAngle, IsHalfACircleOverTheScreenWidthKeptOffBothEnds) {
    struct Case {
        float x;
        int width;
        float angle;
    };
    // The angle is x / width * 180, held between 1.8 and 178.2, one percent of the half circle
    // from either end. So 480 of 1920 gives 45, while -50 and 5000 stop at the limits.
    const Case cases[] = {{0, 1920, 1.8f}, {-50, 1920, 1.8f}, {960, 1920, 90}, {1920, 1920, 178.2f},
                          {5000, 1920, 178.2f}, {400, 800, 90}, {19.2f, 1920, 1.8f}, {480, 1920, 45}};
    for (const Case& c : cases) EXPECT_NEAR(pickAngleFor(c.x, c.width), c.angle, 1e-4f) << c.x << " of " << c.width;
}

TEST(SweetSpot, AcceptsAnglesStrictlyWithinItsRange) {
    // The distance must be less than the range: 150 is exactly 20 from 170 and fails, 150.1 is
    // 19.9 away and passes.
    EXPECT_FALSE(inSweetSpot(170, 150, 20));
    EXPECT_TRUE(inSweetSpot(170, 150.1f, 20));
    EXPECT_TRUE(inSweetSpot(170, 178.2f, 20));
    // A spot at the very end stays reachable although the pick stops at 1.8, because 1.8 is well
    // within 20.
    EXPECT_TRUE(inSweetSpot(0, 1.8f, 20));
    EXPECT_FALSE(inSweetSpot(90, 110, 20));
}

class LockPanel : public PanelLevel {
protected:
    void SetUp() override {
        PanelLevel::SetUp();
        const auto rect = [](const std::string& id, const std::string& name, Vec2 anchor) {
            Json o = plainObject(id, name);
            o["components"] = {{{"type", "UiRect"}, {"fields", {{"anchorMin", {anchor.x, anchor.y}}, {"anchorMax", {anchor.x, anchor.y}}}}},
                               {{"type", "Image"}}};
            return o;
        };
        Json pick = rect("lp.pick", "Pick", {0.5f, 0.4f});
        // The rattling part is a child of the pick, so its shaking can be read from its own local
        // position, apart from the rotation that follows the pointer.
        pick["children"] = {rect("lp.rattle", "Lockpick", {0.5f, 0.5f})};
        Json rotate = rect("lp.rotate", "ButtonRotate", {0.85f, 0.15f});
        // Press and release call separate operations, so turning lasts as long as the finger stays
        // on the button.
        rotate["components"].push_back(Json{{"type", "PointerEvents"},
                                            {"fields", {{"onPointerDown", Json::array({binding("lp.panel", "StartRotate")})},
                                                        {"onPointerUp", Json::array({binding("lp.panel", "StopRotate")})}}}});
        Json panel = plainObject("lp.panel", "LockPanel");
        // lockcanvas refers to the very object that carries LockPicker, so hiding the panel on
        // opening also switches off the component's own object.
        panel["components"] = {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}},
                               {{"type", "LockPicker"},
                                {"fields",
                                 {{"cylinder", {{"ref", "lp.cylinder"}}}, {"lockpick", {{"ref", "lp.pick"}}}, {"gm", {{"ref", "gmObj"}}},
                                  {"lockcanvas", {{"ref", "lp.panel"}}}, {"rotateSound", {{"name", "turn"}, {"length", 0.5}}},
                                  {"clickSound", {{"name", "rattle"}, {"length", 0.2}}}, {"resetSound", "reset"},
                                  {"winSound", {{"name", "unlocked"}, {"length", 1}}}}}}};
        panel["children"] = {rect("lp.cylinder", "Cylinder", {0.5f, 0.5f}), pick, rotate,
                             rect("lp.indicator", "MobileColorIndicator", {0.85f, 0.3f})};
        addCanvas("lp.canvas", "LockCanvas", {panel});
    }
    void start() {
        untimedObjectives({"PickTheLock"});
        loadLevel();
        startPlay();
    }
    LockPicker& lock() { return *at("LockCanvas/LockPanel").getComponent<LockPicker>(); }
    // The pointer x that puts the pick at `angle`.
    float pointerFor(float angle) { return angle / 180.0f * static_cast<float>(screenOf(world).width()); }
    void mouseTo(float x) {
        world.input().queueMouseMove(Vec2(x, 300));
        step();
    }
    float cylinderAngle() { return eulerAngles(at("LockCanvas/LockPanel/Cylinder").localRotation()).z; }
    float pickAngle() { return at("LockCanvas/LockPanel/Pick").getComponent<UiRect>()->rotation(); }
    Vec3 rattle() { return at("LockCanvas/LockPanel/Pick/Lockpick").localPosition(); }
    // A pick angle at least 60 degrees away from the sweet spot.
    float wrongAngle() { return lock().sweetspotAngle < 90 ? 170.0f : 10.0f; }
    // The key is not released here, so it stays held through later steps until a test queues the
    // key up.
    void holdKeyFor(float seconds) {
        world.input().queueKeyDown("a");
        // Rounding to the nearest frame keeps an inexact division from losing one: 32.5 seconds
        // are 1950 frames.
        step(static_cast<int>(std::lround(seconds / kFrame)));
    }
};

TEST_F(LockPanel, ArmingDrawsAWholeSweetSpotAndHidesTheTouchHelpersWithoutATouchScreen) {
    start();
    const float spot = lock().sweetspotAngle;
    EXPECT_GE(spot, 0.0f);
    EXPECT_LE(spot, 179.0f);
    EXPECT_EQ(spot, std::floor(spot));
    EXPECT_FALSE(shown("LockCanvas/LockPanel/ButtonRotate"));
    EXPECT_FALSE(shown("LockCanvas/LockPanel/MobileColorIndicator"));
}

TEST_F(LockPanel, ThePickFollowsThePointerAcrossTheScreen) {
    start();
    mouseTo(960);
    EXPECT_NEAR(pickAngle(), 90, 1e-3f);
    mouseTo(0);
    EXPECT_NEAR(pickAngle(), 1.8f, 1e-3f);
    mouseTo(1920);
    EXPECT_NEAR(pickAngle(), 178.2f, 1e-3f);
    screenOf(world).setSize(1280, 720);
    // 320 / 1280 * 180 = 45; a width remembered from before the resize would give 30.
    mouseTo(320);
    EXPECT_NEAR(pickAngle(), 45, 1e-3f) << "the screen's width now";
}

TEST_F(LockPanel, HoldingTheKeyInTheSweetSpotOpensTheLockAfterThirtyThreeSeconds) {
    start();
    mouseTo(pointerFor(lock().sweetspotAngle));
    ASSERT_TRUE(lock().inSweetspot);
    const std::size_t ads = momentAds();
    // 32.5 seconds give 325 degrees, just short of 330, so the panel must still be up and nothing
    // logged.
    holdKeyFor(32.5f);
    EXPECT_NEAR(cylinderAngle(), 325, 0.5f);
    EXPECT_TRUE(shown("LockCanvas/LockPanel"));
    EXPECT_GE(played("turn"), 1u) << "the turning sound plays";
    EXPECT_EQ(played("rattle"), 0u);
    EXPECT_EQ(logged("open"), 0u);
    // Forty more frames add about 6.7 degrees, which carries the cylinder past 330.
    step(40);
    EXPECT_FALSE(shown("LockCanvas/LockPanel")) << "the panel hides when the lock opens";
    EXPECT_EQ(logged("open"), 1u);
    EXPECT_EQ(savedOpenLevel(), 4);
    EXPECT_EQ(momentAds(), ads + 1);
    letOutcomeShow();
    EXPECT_TRUE(wonPopup());
}

TEST_F(LockPanel, TheLockOpensOnceAndThenIgnoresTheHeldKey) {
    start();
    mouseTo(pointerFor(lock().sweetspotAngle));
    const std::size_t ads = momentAds();
    holdKeyFor(34);
    ASSERT_TRUE(lock().isUnlocked);
    // Opening hid the panel; it is shown again so that the component could react to the key, which
    // is still down. Without the unlocked state, the next 120 frames could turn the cylinder by
    // another 20 degrees.
    at("LockCanvas/LockPanel").setActive(true);
    const float angle = cylinderAngle();
    step(120);
    EXPECT_FLOAT_EQ(cylinderAngle(), angle);
    EXPECT_EQ(momentAds(), ads + 1);
    EXPECT_EQ(logged("open"), 1u);
}

TEST_F(LockPanel, TurningOutsideTheSweetSpotMakesAlmostNoProgressAndThePickRattles) {
    start();
    mouseTo(pointerFor(wrongAngle()));
    ASSERT_FALSE(lock().inSweetspot);
    const Vec3 rest = rattle();
    world.input().queueKeyDown("a");
    bool rattled = false;
    // Forty seconds is longer than the 33 that open the lock from inside the spot. Stepping one
    // frame at a time lets the limits on the shaking and the cylinder be checked in every frame,
    // not just at the end.
    for (int i = 0; i < 60 * 40; ++i) {
        step();
        const Vec3 r = rattle();
        rattled = rattled || r != rest;
        ASSERT_LE(std::fabs(r.x - rest.x), 3.0f);
        ASSERT_LE(std::fabs(r.y - rest.y), 3.0f);
        ASSERT_LT(cylinderAngle(), 2.0f) << "frame " << i;
    }
    EXPECT_TRUE(rattled);
    EXPECT_GE(played("rattle"), 1u);
    EXPECT_TRUE(shown("LockCanvas/LockPanel"));
    EXPECT_EQ(savedOpenLevel(), 3);
}

TEST_F(LockPanel, LettingGoSpringsTheCylinderBackAndStillsThePick) {
    start();
    mouseTo(pointerFor(lock().sweetspotAngle));
    holdKeyFor(10);
    ASSERT_NEAR(cylinderAngle(), 100, 0.5f);
    world.input().queueKeyUp("a");
    step(60);
    EXPECT_LT(cylinderAngle(), 1.0f);
    EXPECT_EQ(rattle(), Vec3(0, 0, 0));
    EXPECT_FALSE(lock().isRotating);
}

TEST_F(LockPanel, ACylinderLetGoPastHalfATurnSpringsBackAndMustBeTurnedAgain) {
    start();
    mouseTo(pointerFor(lock().sweetspotAngle));
    holdKeyFor(25);
    ASSERT_NEAR(cylinderAngle(), 250, 0.5f);
    world.input().queueKeyUp("a");
    // The early look catches the direction: from 250 degrees the shorter way to zero leads up
    // through 360, and a cylinder taking it would already read more than 250.
    step(10);
    EXPECT_LT(cylinderAngle(), 250.0f) << "it turns back, not on toward a full turn";
    step(110);
    EXPECT_LT(cylinderAngle(), 1.0f);
    // Starting from rest, one second gives 10 degrees. Any progress kept from the first turn would
    // show here as a larger angle or an open lock.
    holdKeyFor(1);
    EXPECT_TRUE(shown("LockCanvas/LockPanel")) << "the lock is not open after one second of turning";
    EXPECT_NEAR(cylinderAngle(), 10, 0.5f);
}

TEST_F(LockPanel, MovingOutOfTheSpotWhileTurningLosesTheProgress) {
    start();
    mouseTo(pointerFor(lock().sweetspotAngle));
    holdKeyFor(20);
    ASSERT_NEAR(cylinderAngle(), 200, 0.5f);
    mouseTo(pointerFor(wrongAngle()));
    step(120);
    const float angle = cylinderAngle();
    // The key is still held, so the cylinder may tremble around zero, and an angle slightly below
    // zero reads as nearly 360. Both sides therefore count as sprung back.
    EXPECT_TRUE(angle < 5.0f || angle > 355.0f) << angle;
}

TEST_F(LockPanel, OnATouchScreenTheFirstFingerPlacesThePickAndTheButtonTurns) {
    // Set before loading, because by the end of start() a panel without touch support has already
    // hidden its helpers.
    world.input().setTouchSupported(true);
    start();
    ASSERT_TRUE(shown("LockCanvas/LockPanel/ButtonRotate")) << "the touch helpers stay";
    EXPECT_TRUE(shown("LockCanvas/LockPanel/MobileColorIndicator"));
    const float before = pickAngle();
    step(10);
    EXPECT_FLOAT_EQ(pickAngle(), before) << "without a touch the pick keeps its angle";
    world.input().queueTouch(0, Vec2(pointerFor(lock().sweetspotAngle), 500), TouchPhase::Began);
    step();
    EXPECT_TRUE(lock().inSweetspot);
    const auto button = at("LockCanvas/LockPanel/ButtonRotate").getComponent<UiRect>()->screenPosition();
    ASSERT_TRUE(button);
    // Finger 0 stays down on the pick's position. The cylinder can only reach 50 below if this
    // second finger leaves the pick in the sweet spot.
    world.input().queueTouch(1, *button, TouchPhase::Began);
    step();
    EXPECT_TRUE(lock().isRotating) << "the second finger holds the rotate button";
    world.input().queueKeyDown("a");
    step(60 * 5);
    EXPECT_NEAR(cylinderAngle(), 50, 1.0f) << "the key does not count on a touch screen";
    // The key is still down when the finger leaves the button, so the stop and the spring back
    // show that the key alone turns nothing here.
    world.input().queueTouch(1, *button, TouchPhase::Ended);
    step();
    EXPECT_FALSE(lock().isRotating);
    step(60);
    EXPECT_LT(cylinderAngle(), 1.0f);
    world.input().queueTouch(0, Vec2(0, 500), TouchPhase::Ended);
    step(2);
    const float kept = pickAngle();
    step(5);
    EXPECT_FLOAT_EQ(pickAngle(), kept);
}

}  // namespace
