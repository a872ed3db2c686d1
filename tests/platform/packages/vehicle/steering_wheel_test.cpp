/*
 * Follows an on-screen steering wheel from pointer events to the input axis it drives. A press and
 * the drags after it sweep an angle around the wheel's centre, the angle stops at full lock, and
 * its fraction of 270 degrees becomes the value of a virtual axis. The fixture calls the pointer
 * handlers directly and lays its drag points around the position it gave the wheel. A press has to
 * come before the drags, and the wheel counts as held until the pointer goes up; frames are
 * stepped where time matters for the turn back.
 */
#include "platform/packages/vehicle/steering_wheel.h"

#include "platform/core/world.h"
#include "platform/packages/vehicle/register_vehicle.h"
#include "platform/packages/vehicle/vehicle_settings.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

TEST(ClockwiseSweep, AngleSweptAroundTheCentre) {
    const Vec2 c(100, 100);
    // Y grows upward here, so (100, 200) is the top of the circle. A point on the centre has no
    // direction, and its sweep has to be 0.
    const struct {
        Vec2 from, to;
        float degrees;
    } cases[] = {
        {{100, 200}, {200, 100}, 90},    // top to right: clockwise
        {{200, 100}, {100, 200}, -90},   // right to top: counter-clockwise
        {{100, 200}, {100, 200}, 0},
        {{100, 200}, {171, 171}, 45},
        {{100, 100}, {200, 100}, 0},     // from the centre itself
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.degrees);
        EXPECT_NEAR(clockwiseSweep(c, k.from, k.to), k.degrees, 0.2f);
    }
}

class SteeringWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& o = world.createObject("Wheel");
        o.setPosition(Vec3(500, 300, 0));
        wheel = &o.addComponent<SteeringWheel>();
        axis = currentVehicleSettings(world).steeringWheelAxis;
    }
    PointerEvent at(Vec2 p) {
        PointerEvent e;
        e.position = p;
        return e;
    }
    // Drags from the top of the wheel around by `steps` quarter turns clockwise (negative: counter-clockwise).
    void turn(int quarters) {
        // Leaves the pointer down, so a test that wants the wheel free must send the pointer up
        // itself. The drags go by quarters because a sweep knows just its two end points: three
        // quarters clockwise in one jump would read as one quarter back.
        const Vec2 c(500, 300);
        const Vec2 around[4] = {{0, 100}, {100, 0}, {0, -100}, {-100, 0}};
        PointerEvent down = at(c + around[0]);
        wheel->onPointerDown(down);
        for (int i = 1; i <= std::abs(quarters); ++i) {
            PointerEvent e = at(c + around[(quarters > 0 ? i : 4 - i) % 4]);
            wheel->onDrag(e);
        }
    }
    World world;
    SteeringWheel* wheel = nullptr;
    std::string axis;
};

TEST_F(SteeringWheelTest, TurningTheWheelWritesTheSteeringAxis) {
    EXPECT_TRUE(world.input().hasVirtualAxis(axis));
    turn(1);  // 90 of 270 degrees
    EXPECT_NEAR(wheel->angle(), 90, 0.01f);
    EXPECT_NEAR(world.input().axis(axis), 1.0f / 3, 1e-4);
    EXPECT_NEAR(world.input().axis(axis), wheel->reading(), 1e-6);
    PointerEvent up = at(Vec2(0));
    wheel->onPointerUp(up);
    // The second press is at the top again although the wheel stands at 90: a press does not set
    // the angle, the drags add to it. No frame has run since the release, so nothing has turned
    // back yet.
    turn(-2);
    EXPECT_NEAR(wheel->angle(), -90, 0.01f);  // 90 right, then 180 left
    EXPECT_NEAR(world.input().axis(axis), -1.0f / 3, 1e-4);
}

TEST_F(SteeringWheelTest, StopsAtFullLockAndTurnsBackWhenReleased) {
    turn(5);  // 450 degrees asked, 270 allowed
    EXPECT_NEAR(wheel->angle(), 270, 0.01f);
    EXPECT_NEAR(world.input().axis(axis), 1, 1e-6);
    world.stepFrames(30, 1.0f / 60);
    EXPECT_NEAR(wheel->angle(), 270, 0.01f);  // still held
    PointerEvent up = at(Vec2(0));
    wheel->onPointerUp(up);
    // 540 · 0.25 = 135 degrees are undone, which leaves 135 of the 270.
    world.stepFrames(15, 1.0f / 60);  // a quarter second at 540 degrees per second
    EXPECT_NEAR(wheel->angle(), 135, 1);
    // Half a second would cover 270 degrees with 135 left to go, so the return has to end at
    // exactly 0 without overshooting.
    world.stepFrames(30, 1.0f / 60);
    EXPECT_EQ(wheel->angle(), 0);
    EXPECT_EQ(world.input().axis(axis), 0);
}

TEST_F(SteeringWheelTest, DisabledItGivesTheAxisUp) {
    turn(1);
    // Disabling removes the axis but keeps the angle, which is why the same third is read once it
    // is enabled again.
    wheel->setEnabled(false);
    EXPECT_FALSE(world.input().hasVirtualAxis(axis));
    EXPECT_EQ(world.input().axis(axis), 0);
    wheel->setEnabled(true);
    EXPECT_TRUE(world.input().hasVirtualAxis(axis));
    EXPECT_NEAR(world.input().axis(axis), 1.0f / 3, 1e-4);  // it reads where it stands
}

}  // namespace
