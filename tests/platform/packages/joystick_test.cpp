/*
 * Checks the on-screen stick: a drag moves the knob within a range around its rest position, and
 * the offset divided by that range becomes the value of named virtual axes in the world's input.
 * The fixture builds canvas, knob and stick, and most tests call the pointer handlers directly;
 * one queues mouse events and steps the world, so that they pass through the UI first. The scaled
 * canvas at the end has a world of its own.
 */
#include "package_test_support.h"
#include "platform/packages/joystick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

// A HUD canvas in screen pixels with the stick's knob 300 px right of and 200 px above the screen's bottom-left
// corner.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorld(world);
        installUi(world);
        GameObject& canvas = world.createObject("PlayerControls");
        // One canvas unit is one screen pixel here, so the tests can compare drag offsets with
        // screen positions directly.
        canvas.addComponent<Canvas>().uiScaleMode = CanvasScaleMode::ConstantPixelSize;
        knob = &world.createObject("Knob", &canvas);
        UiRect& rect = knob->addComponent<UiRect>();
        rect.setAnchors(Vec2(0), Vec2(0));
        rect.setSizeDelta(Vec2(80));
        rect.setAnchoredPosition(Vec2(300, 200));
        knob->addComponent<Image>();
        // Added last, because the stick takes its rest from where the knob stands at that moment,
        // here (300, 200).
        stick = &knob->addComponent<Joystick>();
    }
    Vec2 knobOnScreen() { return *knob->getComponent<UiRect>()->screenPosition(); }
    // The offset counts from the rest and not from where the knob is now, so successive drags do
    // not add up.
    void drag(Vec2 offset) {
        PointerEvent e;
        e.position = stick->restPosition() + offset;
        e.dragging = true;
        stick->onDrag(e);
    }
    void release() {
        PointerEvent e;
        e.position = knobOnScreen();
        stick->onPointerUp(e);
    }
    // The name must match the stick's default letter for letter. An axis that is not registered
    // reads 0, which the tests of disabled sticks rely on.
    float h() const { return world.input().axis("Horizontall"); }
    float v() const { return world.input().axis("Verticall"); }

    World world;
    GameObject* knob = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, DefaultsAreTheGameNames) {
    Joystick fresh;
    EXPECT_EQ(fresh.horizontalAxisName, "Horizontall");
    EXPECT_EQ(fresh.verticalAxisName, "Verticall");
    EXPECT_EQ(fresh.MovementRange, 100);
    EXPECT_FALSE(fresh.domove);
    EXPECT_EQ(fresh.axesToUse, Joystick::AxisOption::Both);
}

TEST_F(JoystickTest, RestIsTheKnobPositionWhenCreated) { EXPECT_EQ(stick->restPosition(), Vec2(300, 200)); }

struct DragCase {
    const char* name;
    Vec2 pointer;  // from rest
    Vec2 knob;     // from rest
    float horizontal;
    float vertical;
};

TEST_F(JoystickTest, DragMovesTheKnobWithinRangeAndSetsTheAxes) {
    // The offset is cut to whole pixels, limited to 100 on each axis by itself and divided by 100.
    // So {40.9, -60.9} becomes {40, -60} and reads 0.4 and -0.6, while {-500, -101} stops at
    // {-100, -100}: the reach is a square, not a circle.
    const DragCase cases[] = {
        {"250 px right stops at the range", {250, 0}, {100, 0}, 1, 0},
        {"full left and down", {-500, -101}, {-100, -100}, -1, -1},
        {"inside the range", {40, -60}, {40, -60}, 0.4f, -0.6f},
        {"fractions truncate toward zero", {40.9f, -60.9f}, {40, -60}, 0.4f, -0.6f},
        {"up only", {0, 99.5f}, {0, 99}, 0, 0.99f},
    };
    // There is no release between the cases, so each drag begins with the knob where the last one
    // left it.
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.pointer);
        EXPECT_EQ(knobOnScreen() - stick->restPosition(), c.knob);
        EXPECT_FLOAT_EQ(h(), c.horizontal);
        EXPECT_FLOAT_EQ(v(), c.vertical);
    }
    release();
    EXPECT_EQ(knobOnScreen(), stick->restPosition());
    EXPECT_EQ(h(), 0);
    EXPECT_EQ(v(), 0);
}

TEST_F(JoystickTest, PressWithoutDragDoesNothing) {
    PointerEvent press;
    // Far enough off the rest to read 0.6 and 0.3 if a press counted as a drag.
    press.position = stick->restPosition() + Vec2(60, 30);
    stick->onPointerDown(press);
    EXPECT_EQ(knobOnScreen(), stick->restPosition());
    EXPECT_EQ(h(), 0);
    EXPECT_EQ(v(), 0);
}

TEST_F(JoystickTest, FrozenStickIgnoresDragsUntilFreedAndAbcRecentres) {
    drag({50, 20});
    // Setting domove freezes the stick: drags are ignored while it is true, and the axes keep
    // their last values.
    stick->domove = true;
    drag({-90, 90});
    EXPECT_FLOAT_EQ(h(), 0.5f);  // frozen where it was
    EXPECT_FLOAT_EQ(v(), 0.2f);
    // abc recentres knob and axes even while frozen, but does not lift the freeze, so the next
    // drag still reads 0.
    stick->abc();
    EXPECT_EQ(knobOnScreen(), stick->restPosition());
    EXPECT_EQ(h(), 0);
    EXPECT_EQ(v(), 0);
    drag({70, 0});
    EXPECT_EQ(h(), 0);
    stick->domove = false;
    drag({70, 0});
    EXPECT_FLOAT_EQ(h(), 0.7f);
}

TEST_F(JoystickTest, AxesAreRegisteredWhileEnabledOnly) {
    InputState& input = world.input();
    EXPECT_TRUE(input.hasVirtualAxis("Horizontall"));
    EXPECT_TRUE(input.hasVirtualAxis("Verticall"));
    drag({100, 0});
    stick->horizontalAxisName = "Renamed";  // a rename while enabled does not strand the registered axis
    stick->setEnabled(false);
    EXPECT_FALSE(input.hasVirtualAxis("Horizontall"));
    EXPECT_FALSE(input.hasVirtualAxis("Verticall"));
    EXPECT_EQ(h(), 0);
    stick->setEnabled(true);
    EXPECT_TRUE(input.hasVirtualAxis("Renamed"));
    EXPECT_FLOAT_EQ(input.axis("Renamed"), 1);  // enabled again, it reads where the knob stands
    // Deactivating the object takes the axes away just as disabling the component does.
    knob->setActive(false);
    EXPECT_FALSE(input.hasVirtualAxis("Renamed"));
}

TEST_F(JoystickTest, OnlyTheAxesInUseAreRegisteredAndDriven) {
    const std::tuple<Joystick::AxisOption, bool, bool> cases[] = {
        {Joystick::AxisOption::Both, true, true},
        {Joystick::AxisOption::OnlyHorizontal, true, false},
        {Joystick::AxisOption::OnlyVertical, false, true},
    };
    for (auto [axes, horizontal, vertical] : cases) {
        SCOPED_TRACE(static_cast<int>(axes));
        // The choice of axes is read when the stick is enabled, so it is changed between switching
        // off and on again.
        stick->setEnabled(false);
        stick->axesToUse = axes;
        stick->setEnabled(true);
        EXPECT_EQ(world.input().hasVirtualAxis("Horizontall"), horizontal);
        EXPECT_EQ(world.input().hasVirtualAxis("Verticall"), vertical);
        drag({30, 40});
        // An unused axis also holds the knob: with OnlyHorizontal a drag of {30, 40} moves it by
        // {30, 0}.
        EXPECT_EQ(knobOnScreen() - stick->restPosition(), Vec2(horizontal ? 30 : 0, vertical ? 40 : 0));
        EXPECT_FLOAT_EQ(h(), horizontal ? 0.3f : 0);
        EXPECT_FLOAT_EQ(v(), vertical ? 0.4f : 0);
        release();
    }
}

TEST_F(JoystickTest, MouseDragThroughTheUiDrivesTheAxesAndReleaseRecentres) {
    InputState& input = world.input();
    const Vec2 rest = stick->restPosition();
    // Queued input takes effect in the next step, so each move is followed by one.
    const auto mouseTo = [&](Vec2 p) {
        input.queueMouseMove(p);
        world.step(kFrame);
    };
    input.queueMouseMove(rest);
    input.queueMouseButton(0, true);
    world.step(kFrame);
    EXPECT_EQ(h(), 0);  // pressed, not dragged
    mouseTo(rest + Vec2(5, 0));
    EXPECT_EQ(h(), 0);  // still under the UI's drag threshold
    // Now past the threshold, the whole offset from the rest counts: 60.7 is cut to 60 and reads
    // 0.6.
    mouseTo(rest + Vec2(60.7f, -30));
    EXPECT_FLOAT_EQ(h(), 0.6f);
    EXPECT_FLOAT_EQ(v(), -0.3f);
    mouseTo(rest + Vec2(250, 0));
    EXPECT_EQ(knobOnScreen(), rest + Vec2(100, 0));
    EXPECT_EQ(h(), 1);
    input.queueMouseButton(0, false);
    world.step(kFrame);
    EXPECT_EQ(knobOnScreen(), rest);
    EXPECT_EQ(h(), 0);
    EXPECT_EQ(v(), 0);
}

TEST_F(JoystickTest, NewScreenSizeMovesTheRestWithTheKnob) {
    UiRect& rect = *knob->getComponent<UiRect>();
    rect.setAnchors(Vec2(1), Vec2(1));  // top-right corner
    rect.setAnchoredPosition(Vec2(-300, -200));
    // Both sticks use the same axis names, so the fixture's own is switched off to leave the
    // second one alone in charge.
    stick->setEnabled(false);
    knob->setActive(false);
    GameObject& second = world.createObject("Knob2", knob->parent());
    UiRect& r2 = second.addComponent<UiRect>();
    r2.setAnchors(Vec2(1), Vec2(1));
    r2.setSizeDelta(Vec2(80));
    r2.setAnchoredPosition(Vec2(-300, -200));
    Joystick& s2 = second.addComponent<Joystick>();
    // On a screen of 1920 by 1080 this is 1920 - 300 and 1080 - 200.
    EXPECT_EQ(s2.restPosition(), Vec2(1620, 880));

    world.system<UiSystem>()->setScreenSize(Vec2(1280, 720));
    PointerEvent e;
    e.position = Vec2(980, 520);
    s2.onPointerDown(e);
    // The rest has followed the corner to 1280 - 300 = 980 and 720 - 200 = 520. The drag to x 1030
    // is then 50 px out of 100 and reads 0.5.
    EXPECT_EQ(s2.restPosition(), Vec2(980, 520));
    e.position = Vec2(1030, 520);
    s2.onDrag(e);
    EXPECT_FLOAT_EQ(h(), 0.5f);
    EXPECT_EQ(*r2.screenPosition(), Vec2(1030, 520));
    // The knob stands at 1030 now; taking that as the new rest would shift the centre by 50 px.
    s2.onPointerDown(e);  // a press while deflected keeps the rest
    EXPECT_EQ(s2.restPosition(), Vec2(980, 520));
}

TEST_F(JoystickTest, StickOverridesTheKeyboardOnlyWhileDeflected) {
    stick->horizontalAxisName = "Horizontal";
    // Switching off and on registers the axis under its new name, which the rename alone does not
    // do.
    stick->setEnabled(false);
    stick->setEnabled(true);
    world.input().queueKeyDown("a");
    world.step(kFrame);
    EXPECT_EQ(world.input().axis("Horizontal"), -1);  // the stick at rest leaves the keyboard in charge
    drag({25, 0});
    // The stick's value replaces the key's; a sum of the two would read -0.75.
    EXPECT_FLOAT_EQ(world.input().axis("Horizontal"), 0.25f);
}

}  // namespace

// On a canvas scaled to the screen the range is in the canvas's units: on a 1280×720 screen the layout of
// 1920×1080 is drawn at two thirds, and so is the knob's reach.
TEST(ScaledJoystick, TheRangeShrinksWithTheCanvas) {
    World world;
    prepareWorld(world);
    installUi(world).setScreenSize(Vec2(1280, 720));
    GameObject& canvas = world.createObject("PlayerControls");
    // Keeps its default scale mode, unlike the fixture's canvas, so the layout shrinks by two
    // thirds: the knob at (300, 150) appears at (200, 100).
    canvas.addComponent<Canvas>();
    GameObject& knob = world.createObject("Knob", &canvas);
    UiRect& rect = knob.addComponent<UiRect>();
    rect.setAnchors(Vec2(0), Vec2(0));
    rect.setSizeDelta(Vec2(80));
    rect.setAnchoredPosition(Vec2(300, 150));
    knob.addComponent<Image>();
    Joystick& stick = knob.addComponent<Joystick>();
    EXPECT_EQ(stick.restPosition(), Vec2(200, 100));
    PointerEvent e;
    e.position = Vec2(200, 100);
    stick.onPointerDown(e);
    e.position = Vec2(200 + 100, 100);  // 100 px right: past the reach of 67 px
    stick.onDrag(e);
    EXPECT_FLOAT_EQ(world.input().axis("Horizontall"), 1.0f);
    // The range of 100 units is 66.7 px on this screen and is rounded to 67, so the knob stops at
    // 200 + 67.
    EXPECT_NEAR(rect.screenPosition()->x, 267, 1e-3);
    e.position = Vec2(200 + 33.5f, 100);  // half the reach
    stick.onDrag(e);
    // 33.5 px is cut to 33 before the division, hence 33/67 and not exactly one half.
    EXPECT_NEAR(world.input().axis("Horizontall"), 33.0f / 67.0f, 1e-5);
}
