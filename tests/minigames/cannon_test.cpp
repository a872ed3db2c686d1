// The water cannon: the cannon button swaps the controls for the cannon set-up, the aim button opens its panel,
// left and right turn it, the fire button wins 6 seconds later (every time it is pressed), and the nozzle follows
// horizontal drags: a finger while another holds a turn button, or the keys without a touch screen.
#include "minigame_fixture.h"
#include "minigames/cannonmovement.h"
#include "platform/ui/ui_rect.h"

namespace mg::minigame_test {
namespace {

// Assembles a level around a cannon set-up, plays it with taps, fingers and keys, and reads the
// outcome from shown objects, poses, coins and the nozzle's position. The set-up and the panel
// with the turn and fire buttons start hidden, so tests that use the panel or the nozzle first go
// through toTheCannon. Waits are counted in frames, 60 to the second. The CannonDrag tests at the
// end call the drag functions directly, without a level.
Json withRect(Json o, Vec2 at, Vec2 size) {
    o["components"].push_back({{"type", "UiRect"}, {"fields", {{"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {size.x, size.y}}}}});
    return o;
}

class Cannon : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        addToLevel(plainObject("ep.vc", "DriveControls"));
        addToLevel(animatedModel("ep.canon", "Canon", {"left", "right"}));
        addToLevel(plainObject("ep.ccam", "CannonCamera", false));
        addToLevel(plainObject("ep.water", "Water", false));
        addToLevel(plainObject("ep.fire", "Fire"));
        addToLevel(plainObject("ep.fire1", "Fire1"));
        Json nozzle = plainObject("ep.nozzle", "Nozzle");
        // Three different coordinates, none of them zero, so an axis that is swapped or cleared
        // shows up in the drag tests. At speed 0.01 a drag of 100 pixels moves the nozzle by one
        // unit.
        nozzle["position"] = {3, 2, 5};
        nozzle["components"] = {{{"type", "cannonmovement"}, {"fields", {{"speed", 0.01}}}}};
        Json setUp = plainObject("ep.setup", "CannonSetUp", false);
        // Both components sit on the set-up object, so the aim, turn and fire buttons all name
        // ep.setup as their target. The fire component gets the same water object as the controls.
        setUp["components"] = {{{"type", "cannoncontrols"},
                                {"fields",
                                 {{"gm", ref("gmObj")}, {"vc", ref("ep.vc")}, {"water", ref("ep.water")}, {"watercanvas", ref("ep.wc")},
                                  {"canon", ref("ep.canon")}, {"cannoncam", ref("ep.ccam")}}}},
                               {{"type", "canonfire"},
                                {"fields", {{"water", ref("ep.water")}, {"fire", ref("ep.fire")}, {"fire1", ref("ep.fire1")}, {"gm", ref("gmObj")}}}}};
        setUp["children"] = {nozzle};
        addToLevel(setUp);
        addController("canonactivation", "ep.ctl", {{"canonactivate", ref("ep.setup")}, {"vc", ref("ep.vc")}});
        addToCanvas(withRect(button("ep.cannonButton", "CannonButton", "ep.object", "activation"), {700, -400}, {150, 150}));
        addToCanvas(withRect(button("ep.back", "Back", "ep.object", "deactivation"), {700, 400}, {150, 150}));
        addToCanvas(withRect(button("ep.aim", "Aim", "ep.setup", "canoncanvas"), {500, -400}, {150, 150}));
        Json panel = plainObject("ep.wc", "WaterCanvas", false);
        panel["children"] = {withRect(button("ep.left", "Left", "ep.setup", "left"), {-800, -400}, {200, 200}),
                             withRect(button("ep.right", "Right", "ep.setup", "right"), {-550, -400}, {200, 200}),
                             withRect(button("ep.fireButton", "FireButton", "ep.setup", "fired"), {800, -150}, {200, 200})};
        addToCanvas(panel);
        loadLevel();
        startPlay();
    }
    // The order matters: the aim button's operation targets the set-up, which stays hidden until
    // the cannon button has shown it.
    void toTheCannon() {
        ASSERT_TRUE(tap("EpisodeCanvas/CannonButton"));
        ASSERT_TRUE(tap("EpisodeCanvas/Aim"));
    }
    Vec3 nozzle() { return at("CannonSetUp/Nozzle").position(); }
    // Falls back to a point outside the screen, so a button without a position is not mistaken for
    // one in the corner at (0, 0).
    Vec2 screenPositionOf(const std::string& path) { return at(path).getComponent<UiRect>()->screenPosition().value_or(Vec2(-1, -1)); }
};

TEST_F(Cannon, TheCannonButtonSwapsTheControlsForTheCannonAndBackRestoresThem) {
    EXPECT_TRUE(canvasOn("PlayerControls"));
    ASSERT_TRUE(tap("EpisodeCanvas/CannonButton"));
    EXPECT_TRUE(shown("CannonSetUp"));
    EXPECT_FALSE(shown("DriveControls"));
    EXPECT_FALSE(canvasOn("PlayerControls")) << "the cannon set-up takes the controls away";
    ASSERT_TRUE(tap("EpisodeCanvas/Back"));
    EXPECT_FALSE(shown("CannonSetUp"));
    EXPECT_TRUE(shown("DriveControls"));
}

TEST_F(Cannon, AimingOpensThePanelAndCameraAndTheTurnButtonsTurnTheCannon) {
    toTheCannon();
    EXPECT_TRUE(shown("EpisodeCanvas/WaterCanvas"));
    EXPECT_TRUE(shown("CannonCamera"));
    ASSERT_TRUE(tap("EpisodeCanvas/WaterCanvas/Left"));
    EXPECT_EQ(pose("Canon"), "left");
    ASSERT_TRUE(tap("EpisodeCanvas/WaterCanvas/Right"));
    EXPECT_EQ(pose("Canon"), "right");
    EXPECT_FALSE(shown("Water")) << "the controls never switch the water";
}

TEST_F(Cannon, FiringWithoutTurningPutsTheFiresOutAndWinsSixSecondsAfterThePress) {
    toTheCannon();
    ASSERT_TRUE(tap("EpisodeCanvas/WaterCanvas/FireButton"));
    EXPECT_TRUE(shown("Water"));
    // Checks both sides of the moment: after 179 frames the fire still burns, and the 180th, 3
    // seconds after the press, puts it out while the water keeps running.
    step(179);
    EXPECT_TRUE(shown("Fire"));
    step();
    EXPECT_FALSE(shown("Fire"));
    EXPECT_FALSE(shown("Fire1"));
    EXPECT_TRUE(shown("Water"));
    // 240 frames after the press, 4 seconds, the water is off again, still 2 seconds before the
    // success.
    step(60);
    EXPECT_FALSE(shown("Water"));
    // The count of moment ads marks the success. It must stay unchanged through frame 359 (180 +
    // 60 + 119) and rise by one on frame 360.
    const std::size_t ads = momentAds();
    step(119);
    EXPECT_EQ(momentAds(), ads);
    step();
    EXPECT_EQ(momentAds(), ads + 1) << "the success is reported 6 seconds after the press";
    // The popup may come later than the reported success, but within 61 frames of it.
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 61), 0);
    EXPECT_EQ(unlocked(), 4);
    EXPECT_EQ(coins(), 150);
}

// Each press starts its own watering and each ends in a success; the progress credits the coins only once.
TEST_F(Cannon, EveryPressOfFireWinsAgainButTheCoinsComeOnce) {
    toTheCannon();
    const std::size_t ads = momentAds();
    ASSERT_TRUE(tap("EpisodeCanvas/WaterCanvas/FireButton"));
    step(30);
    ASSERT_TRUE(tap("EpisodeCanvas/WaterCanvas/FireButton"));
    // Long enough for both waterings: the second ends 360 frames after its press, and the first,
    // pressed at least 30 frames earlier, is done by frame 330 of this wait.
    step(400);
    EXPECT_EQ(momentAds(), ads + 2);
    EXPECT_TRUE(wonPopup());
    EXPECT_EQ(unlocked(), 4);
    EXPECT_EQ(coins(), 150);
}

// The nozzle moves along x by the drag times `speed`; height and depth stay (it used to be rotated into
// (y + dx * speed, z, 0), reaching the origin within three frames even at speed 0).
TEST_F(Cannon, AFingerDragMovesTheNozzleSidewaysAndKeepsItsHeightAndDepth) {
    toTheCannon();
    InputState& in = world.input();
    in.setTouchSupported(true);
    in.queueTouch(1, {1000, 700}, TouchPhase::Began);
    // The finger lands in a frame of its own, so the moves that follow are measured from 1000.
    step();
    for (int i = 1; i <= 4; ++i) {
        in.queueTouch(1, {1000.0f + 25.0f * static_cast<float>(i), 700}, TouchPhase::Moved);
        step();
    }
    const Vec3 p = nozzle();
    // Four moves of 25 pixels make 100, so x goes from 3 to 4.
    EXPECT_NEAR(p.x, 3 + 100 * 0.01f, 1e-4);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 5);
    EXPECT_EQ(at("CannonSetUp/Nozzle").getComponent<cannonmovement>()->lastTouch().fingerId, 1);
}

TEST_F(Cannon, AtTheAuthoredSpeedOfZeroDraggingLeavesTheNozzleWhereItIs) {
    toTheCannon();
    // The fixture's 0.01 would carry this 200 pixel drag to the left 2 units, to x = 1; with speed
    // 0 the nozzle must stay at 3.
    at("CannonSetUp/Nozzle").getComponent<cannonmovement>()->speed = 0;
    InputState& in = world.input();
    in.setTouchSupported(true);
    in.queueTouch(0, {1000, 700}, TouchPhase::Began);
    step();
    for (int i = 1; i <= 5; ++i) {
        in.queueTouch(0, {1000.0f - 40.0f * static_cast<float>(i), 700}, TouchPhase::Moved);
        step();
    }
    const Vec3 p = nozzle();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 5);
}

// Two fingers at once: one holds the left turn button while the other drags; letting go of the button turns.
TEST_F(Cannon, OneFingerHoldsATurnButtonWhileAnotherDragsTheNozzle) {
    toTheCannon();
    InputState& in = world.input();
    in.setTouchSupported(true);
    const Vec2 left = screenPositionOf("EpisodeCanvas/WaterCanvas/Left");
    // This finger goes down first and then keeps still, so the drag has to be taken from the
    // second finger, not simply from the first touch in the list.
    in.queueTouch(0, left, TouchPhase::Began);
    step();
    in.queueTouch(1, {1200, 800}, TouchPhase::Began);
    step();
    for (int i = 1; i <= 3; ++i) {
        in.queueTouch(1, {1200.0f + 50.0f * static_cast<float>(i), 800}, TouchPhase::Moved);
        step();
    }
    EXPECT_NEAR(nozzle().x, 3 + 150 * 0.01f, 1e-4);
    EXPECT_EQ(pose("Canon"), "Rest") << "the turn comes with the release of the button";
    in.queueTouch(0, left, TouchPhase::Ended);
    // The finger lifts where its last move left it, 1200 + 150, so the release adds no drag and x
    // stays at 4.5.
    in.queueTouch(1, {1350, 800}, TouchPhase::Ended);
    step(2);
    EXPECT_EQ(pose("Canon"), "left");
    EXPECT_NEAR(nozzle().x, 4.5f, 1e-4);
}

TEST_F(Cannon, WithoutATouchScreenTheArrowKeysDragTheNozzle) {
    toTheCannon();
    InputState& in = world.input();
    in.queueKeyDown("right");
    step(60);
    in.queueKeyUp("right");
    step();
    // One second at 600 pixels a second, times 0.01.
    EXPECT_NEAR(nozzle().x, 3 + 6.0f, 0.11f);
    in.queueKeyDown("a");
    step(30);
    in.queueKeyUp("a");
    step();
    // A frame of a held key drags 10 pixels, or 0.1 units, so 30 frames of "a" lead from 9 back to
    // 6. The tolerance has room for one extra frame from each of the two key presses, where the
    // check above allows for one.
    EXPECT_NEAR(nozzle().x, 6.0f, 0.21f);
    EXPECT_FLOAT_EQ(nozzle().y, 2);
    EXPECT_FLOAT_EQ(nozzle().z, 5);
}

TEST(CannonDrag, MovesAlongXByTheDragTimesTheSpeed) {
    // 50 pixels times 0.1 adds 5 to x, 1 to 6; in the last case -10 times 0.5 takes 5 away, 1 to
    // -4.
    EXPECT_EQ(draggedPosition(Vec3(1, 2, 3), 50, 0.1f), Vec3(6, 2, 3));
    EXPECT_EQ(draggedPosition(Vec3(1, 2, 3), 50, 0), Vec3(1, 2, 3));
    EXPECT_EQ(draggedPosition(Vec3(1, 2, 3), -10, 0.5f), Vec3(-4, 2, 3));
}

TEST(CannonDrag, TakesTheFirstMovingFingerAndIgnoresStillOnes) {
    InputState in;
    in.setTouchSupported(true);
    in.queueTouch(0, {10, 10}, TouchPhase::Began);
    in.queueTouch(1, {500, 10}, TouchPhase::Began);
    // Queued touches take effect with beginFrame, so the landing and the move need separate frames
    // for the move to have a starting point.
    in.beginFrame();
    in.queueTouch(1, {530, 40}, TouchPhase::Moved);
    in.beginFrame();
    Touch read;
    // Finger 1 went from x = 500 to 530; its 30 pixels upward in y do not count, and finger 0,
    // though queued first, is passed over because it has not moved.
    EXPECT_FLOAT_EQ(horizontalDrag(in, 1.0f / 60, 600, &read), 30);
    EXPECT_EQ(read.fingerId, 1);
    in.queueKeyDown("right");
    in.beginFrame();
    // No finger moves in this frame, so a key that counted would show as 600 / 60 = 10 pixels. The
    // touch output is optional and may be null.
    EXPECT_FLOAT_EQ(horizontalDrag(in, 1.0f / 60, 600, nullptr), 0) << "keys drag only without a touch screen";
}

}  // namespace
}  // namespace mg::minigame_test
