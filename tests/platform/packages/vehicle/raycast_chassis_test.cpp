// The raycast vehicle on its stand-in body, against a flat ground at y = 0 given by a plain function.
#include "platform/packages/vehicle/raycast_chassis.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mg;

namespace {

constexpr float kStep = 0.02f;
constexpr float kMass = 1200;

// Hits only when the ray starts above y = 0 and ends below it, which also keeps the divisor
// positive. The fraction is the share of the ray travelled: from y = 0.6 to -0.2 it is 0.6 / 0.8 =
// 0.75.
std::optional<GroundHit> flatGround(Vec3 from, Vec3 to) {
    if (from.y <= 0 || to.y >= 0) return std::nullopt;
    const float f = from.y / (from.y - to.y);
    return GroundHit{f, from + (to - from) * f, Vec3(0, 1, 0)};
}

// The order matters to the tests: wheels 0 and 1 are the front pair, which they steer, and 2 and 3
// the rear pair, which rearDrive powers. Within a pair the wheel at negative x comes first.
std::vector<WheelSetup> fourWheels() {
    std::vector<WheelSetup> w(4);
    const Vec3 at[4] = {{-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        w[i].connection = at[i];
        w[i].front = i < 2;
    }
    return w;
}

// The body at the height where each spring carries a quarter of the weight.
ChassisState restingState() {
    ChassisState s;
    s.mass = kMass;
    s.localInertia = boxInertia(kMass, Vec3(1.8f, 1, 4));
    const WheelSetup w;
    // Mass is absent because the stiffness counts per unit of mass: four springs at this
    // compression together push with 9.81 times the mass.
    const float compression = 9.81f / (4 * w.stiffness);
    // The 0.2 undoes the wheels' connection height of -0.2, so each connection sits one compressed
    // spring plus one wheel radius above the ground.
    s.centerOfMass = Vec3(0, 0.2f + w.restLength - compression + w.radius, 0);
    return s;
}

// The force is per wheel, so the car as a whole is pushed with twice the value given.
std::vector<WheelCommand> rearDrive(float force) {
    std::vector<WheelCommand> c(4);
    c[2].engineForce = c[3].engineForce = force;
    return c;
}

TEST(RaycastChassis, SpringsCarryTheWeightAtRest) {
    RaycastChassis chassis(fourWheels(), flatGround);
    // The command list is empty here, so the springs are the only thing asked to act.
    const VelocityChange dv = chassis.step(restingState(), {}, kStep);
    EXPECT_NEAR(dv.linear.y, 9.81f * kStep, 1e-4);  // cancels one step of gravity
    EXPECT_NEAR(glm::length(dv.angular), 0, 1e-5);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(chassis.wheel(i).grounded);
        EXPECT_NEAR(chassis.wheel(i).contactPoint.y, 0, 1e-5);
    }
}

TEST(RaycastChassis, NoGroundNoForce) {
    // The ground function finds nothing, so the engine force has no contact to act through. The
    // comparisons below are exact, and they also show that step leaves gravity out of the change
    // it returns.
    RaycastChassis chassis(fourWheels(), [](Vec3, Vec3) { return std::optional<GroundHit>(); });
    const VelocityChange dv = chassis.step(restingState(), rearDrive(3000), kStep);
    EXPECT_EQ(dv.linear, Vec3(0));
    EXPECT_EQ(dv.angular, Vec3(0));
    EXPECT_FALSE(chassis.wheel(0).grounded);
}

TEST(RaycastChassis, EngineForceDrivesAlongTheCarsForward) {
    const struct {
        const char* what;
        Quat rotation;
        Vec3 ahead;
    } cases[] = {{"facing +Z", Quat(1, 0, 0, 0), Vec3(0, 0, 1)},
                 {"facing +X", glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)), Vec3(1, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastChassis chassis(fourWheels(), flatGround);
        ChassisState s = restingState();
        s.rotation = c.rotation;
        const VelocityChange dv = chassis.step(s, rearDrive(1000), kStep);
        // The springs' upward part is dropped, and the rest is split into a part along the car's
        // forward and a sideways remainder that has to vanish. For 1000 per wheel the forward part
        // is 2 * 1000 * 0.02 / 1200, about 0.033.
        const Vec3 flat(dv.linear.x, 0, dv.linear.z);
        EXPECT_NEAR(glm::dot(flat, c.ahead), 2 * 1000 * kStep / kMass, 1e-4);
        EXPECT_NEAR(glm::length(flat - c.ahead * glm::dot(flat, c.ahead)), 0, 1e-5);
    }
}

TEST(RaycastChassis, PositiveSteeringTurnsRightWhileRollingAhead) {
    for (float steer : {0.3f, -0.3f}) {
        SCOPED_TRACE(steer);
        RaycastChassis chassis(fourWheels(), flatGround);
        ChassisState s = restingState();
        s.velocity = Vec3(0, 0, 10);
        std::vector<WheelCommand> c(4);
        c[0].steerRadians = c[1].steerRadians = steer;
        // Multiplying by the steering angle lets one check serve both directions: the product is
        // positive only when the yaw has the same sign as the steering.
        const VelocityChange dv = chassis.step(s, c, kStep);
        // Positive yaw (a positive angular velocity about +Y) turns +Z toward +X: a right turn.
        EXPECT_GT(dv.angular.y * steer, 0);
        EXPECT_GT(dv.linear.x * steer, 0);  // the front tyres push the car toward the turn
        EXPECT_NEAR(chassis.wheel(0).steerRadians, steer, 1e-6);
    }
}

TEST(RaycastChassis, BrakeStopsTheRollAtMostByItsForce) {
    RaycastChassis chassis(fourWheels(), flatGround);
    ChassisState s = restingState();
    s.velocity = Vec3(0, 0, 10);
    std::vector<WheelCommand> c(4);
    for (auto& w : c) w.brakeForce = 1500;
    const VelocityChange dv = chassis.step(s, c, kStep);
    // Four wheels at 1500 for one step take off 4 * 1500 * 0.02 / 1200 = 0.1 units per second, far
    // less than the 10 the car rolls at, so the full brake force applies.
    EXPECT_NEAR(dv.linear.z, -4 * 1500 * kStep / kMass, 1e-3);
    // Nearly standing, the same brake slows the car but never pushes it backward.
    s.velocity = Vec3(0, 0, 0.01f);
    // The full force would again take off 0.1, ten times the speed left, so the change has to be
    // cut to at most 0.01.
    const float slowed = chassis.step(s, c, kStep).linear.z;
    EXPECT_LT(slowed, 0);
    EXPECT_GE(slowed, -0.01f);
}

TEST(RaycastChassis, LowerForceCentreKeepsTheLinearChangeAndPitchesLess) {
    ChassisState s = restingState();
    RaycastChassis full(fourWheels(), flatGround);
    // A second chassis takes the lowered case, so no wheel state left by the first step can enter
    // the comparison.
    RaycastChassis reduced(fourWheels(), flatGround);
    const VelocityChange a = full.step(s, rearDrive(3000), kStep);
    s.forceCentreDrop = 0.4f;
    const VelocityChange b = reduced.step(s, rearDrive(3000), kStep);
    EXPECT_NEAR(glm::length(a.linear - b.linear), 0, 1e-5);
    EXPECT_LT(a.angular.x, 0);  // pulling away lifts the nose (positive pitch would dip it)
    EXPECT_LT(std::fabs(b.angular.x), std::fabs(a.angular.x) * 0.5f);
}

TEST(RaycastChassis, BadInputChangesNothing) {
    RaycastChassis chassis(fourWheels(), flatGround);
    ChassisState s = restingState();
    s.velocity = Vec3(NAN, 0, 0);
    // NaN compares unequal to everything, itself included, so this exact comparison also fails if
    // the bad velocity leaks into the result.
    EXPECT_EQ(chassis.step(s, rearDrive(1000), kStep).linear, Vec3(0));
    s = restingState();
    s.mass = 0;
    EXPECT_EQ(chassis.step(s, rearDrive(1000), kStep).linear, Vec3(0));
    EXPECT_EQ(chassis.step(restingState(), rearDrive(1000), 0).linear, Vec3(0));
}

TEST(Inertia, BoxAndSphere) {
    // A box has mass / 12 times the sum of the squares of the two sides across the axis. A mass of
    // 12 cancels the twelfth, leaving 4 + 9 = 13, 1 + 9 = 10 and 1 + 4 = 5.
    const Vec3 box = boxInertia(12, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(box.x, 13);
    EXPECT_FLOAT_EQ(box.y, 10);
    EXPECT_FLOAT_EQ(box.z, 5);
    // A solid sphere has 2/5 of mass times radius squared: 0.4 * 10 * 0.25 = 1.
    EXPECT_FLOAT_EQ(sphereInertia(10, 0.5f).x, 1);
}

}  // namespace
