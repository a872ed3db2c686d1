/*
 * Checks what a World offers its components from frame to frame: key, axis and touch input, and
 * the time scale, together with the seeded random numbers. Keys and touches are queued on the
 * world's InputState and seen in the next step, so these tests queue, step and then read. Virtual
 * axes act at once, without a step. The random tests need no world and rely on fixed seeds to
 * repeat.
 */
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <set>

using namespace mg;

namespace {

class KeyWatcher : public Component {
public:
    std::vector<std::string> seen;
    void update() override {
        const InputState& in = world().input();
        // Joins the three flags into one word per frame, so the frame of a press reads "downheld":
        // a key counts as held from the frame it goes down.
        seen.push_back(std::string(in.getKeyDown("0") ? "down" : "") + (in.getKey("0") ? "held" : "") + (in.getKeyUp("0") ? "up" : ""));
    }
};

TEST(Input, PressedAndReleasedHoldForExactlyOneFrame) {
    World world;
    auto& w = world.createObject("W").addComponent<KeyWatcher>();
    world.step(1.0f / 60);
    world.input().queueKeyDown("0");
    world.step(1.0f / 60);
    world.step(1.0f / 60);
    world.input().queueKeyUp("0");
    world.step(1.0f / 60);
    world.step(1.0f / 60);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"", "downheld", "held", "up", ""}));
}

TEST(Input, VirtualAxesOverrideTheKeyboardWhileRegisteredAndNonZero) {
    World world;
    InputState& in = world.input();
    in.queueKeyDown("d");
    world.step(1.0f / 60);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);
    in.registerVirtualAxis("Horizontal");
    in.setVirtualAxis("Horizontal", -0.5f);
    // The stick replaces the keyboard's value and is not added to it: 1.0 and -0.5 would otherwise
    // give 0.5.
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -0.5f);
    in.setVirtualAxis("Horizontal", 0);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f) << "an idle stick leaves the keyboard in charge";
    in.unregisterVirtualAxis("Horizontal");
    in.setVirtualAxis("Horizontal", 0.7f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f) << "an unregistered axis cannot be set";
}

TEST(Input, TouchesActAsTheMouse) {
    World world;
    InputState& in = world.input();
    in.queueTouch(3, Vec2(100, 200), TouchPhase::Began);
    world.step(1.0f / 60);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vec2(100, 200));
    in.queueTouch(3, Vec2(110, 200), TouchPhase::Moved);
    world.step(1.0f / 60);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    // The movement since the previous frame: x goes from 100 to 110 while y stays at 200.
    EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(10, 0));
    in.queueTouch(3, Vec2(110, 200), TouchPhase::Ended);
    world.step(1.0f / 60);
    EXPECT_TRUE(in.getMouseButtonUp(0));
    world.step(1.0f / 60);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(RandomNumbers, IntegerRangesExcludeTheMaximumAndCoverTheRest) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(r.range(0, 1), 0);
}

TEST(RandomNumbers, FloatRangesIncludeBothEndsAndASeedRepeats) {
    Random a(42), b(42), c(43);
    // Both start on the wrong side of the range, so the first draw replaces them.
    float lo = 10, hi = 0;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const float x = a.range(1.0f, 2.0f);
        ASSERT_GE(x, 1.0f);
        ASSERT_LE(x, 2.0f);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        ASSERT_EQ(x, b.range(1.0f, 2.0f));
        // Once a difference is found, c is no longer drawn from. a and b are drawn once each per
        // round, which keeps them in step.
        differs = differs || x != c.range(1.0f, 2.0f);
    }
    EXPECT_LT(lo, 1.001f);
    EXPECT_GT(hi, 1.999f);
    EXPECT_TRUE(differs);
}

TEST(TimeScale, ZeroFreezesGameTimeAndPhysicsStepsButFramesGoOn) {
    class Stepper : public Component {
    public:
        int fixed = 0, frames = 0;
        void fixedUpdate() override { ++fixed; }
        void update() override { ++frames; }
    };
    World world;
    auto& s = world.createObject("S").addComponent<Stepper>();
    world.stepFrames(60, 1.0f / 60);
    EXPECT_EQ(s.fixed, 50) << "0.02 s physics steps over one second";
    world.setTimeScale(0);
    const double t = world.time().time;
    world.stepFrames(60, 1.0f / 60);
    EXPECT_EQ(s.fixed, 50);
    // Sixty frames before the freeze and sixty during it: update() goes on while fixedUpdate()
    // stays at 50.
    EXPECT_EQ(s.frames, 120);
    EXPECT_EQ(world.time().time, t);
    EXPECT_EQ(world.deltaTime(), 0.0f);
    world.setTimeScale(-1);
    EXPECT_EQ(world.timeScale(), 0.0f) << "a negative scale is refused";
}

}  // namespace
