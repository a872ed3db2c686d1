/*
 * Checks the pure calculations behind driving, without a world: pedals to drive and brake, torque
 * and steering limits by speed, tilt steering, gears and wheel placement. The tests are tables of
 * inputs and expected results, so the rules at the edges, such as a limit of zero, can be read
 * from the rows.
 */
#include "platform/packages/vehicle/drive_model.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

// The controls list throttle first, brake second and the handbrake last. Drive is signed, with -1
// for full reverse, while brake runs from 0 to 1.
struct PedalCase {
    const char* what;
    DriverControls controls;
    float forwardSpeed;
    float drive, brake;
};

TEST(ResolvePedals, BrakeFirstThenReverseAndTheOtherWayRound) {
    const PedalCase cases[] = {
        {"throttle from standstill drives ahead", {1, 0, 0, false}, 0, 1, 0},
        {"throttle while rolling ahead drives ahead", {1, 0, 0, false}, 10, 1, 0},
        {"throttle while rolling back brakes", {1, 0, 0, false}, -3, 0, 1},
        {"brake pedal while rolling ahead brakes", {0, 1, 0, false}, 10, 0, 1},
        {"brake pedal just above the switch speed still brakes", {0, 1, 0, false}, 0.6f, 0, 1},
        {"brake pedal below the switch speed reverses", {0, 1, 0, false}, 0.4f, -1, 0},
        {"brake pedal while rolling back reverses", {0, 1, 0, false}, -5, -1, 0},
        {"both pedals standing cancel out", {1, 1, 0, false}, 0, 0, 0},
        {"half throttle", {0.5f, 0, 0, false}, 2, 0.5f, 0},
        {"pedals beyond 1 are clamped", {3, 0, 0, false}, 2, 1, 0},
        {"nothing pressed", {0, 0, 0, false}, 8, 0, 0},
    };
    for (const PedalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // With a switch speed of 0.5, the brake pedal still brakes at 0.6 and already reverses at
        // 0.4. A pedal pushed against the rolling direction brakes first.
        const DriveDemand d = resolvePedals(c.controls, c.forwardSpeed, 0.5f);
        EXPECT_FLOAT_EQ(d.drive, c.drive);
        EXPECT_FLOAT_EQ(d.brake, c.brake);
    }
}

TEST(ResolvePedals, HandbrakePassesThrough) {
    EXPECT_TRUE(resolvePedals({1, 0, 0, true}, 5, 0.5f).handbrake);
    EXPECT_FALSE(resolvePedals({1, 0, 0, false}, 5, 0.5f).handbrake);
}

TEST(TorqueShare, FullUpToSeventyPercentThenFallsToNothingAtTheLimit) {
    // Torque starts to fall at 0.7 * 28 = 19.6; 23.8 lies halfway between that and 28, so half is
    // left. A limit of zero or less leaves none.
    const struct {
        float speed, limit, share;
    } cases[] = {{0, 28, 1}, {-5, 28, 1}, {19.6f, 28, 1}, {23.8f, 28, 0.5f}, {28, 28, 0}, {40, 28, 0}, {5, 0, 0}, {5, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(torqueShare(c.speed, c.limit), c.share, 1e-5);
    }
}

TEST(SteerAngleLimit, ShrinksWithSpeedToTheHighSpeedShare) {
    EXPECT_FLOAT_EQ(steerAngleLimit(35, 0, 28, 0.4f), 35);
    // 14 is half of 28, so the share is halfway between 1 and 0.4, which is 0.7. The sign of the
    // speed does not matter, and a top speed of 0 switches the shrinking off.
    EXPECT_FLOAT_EQ(steerAngleLimit(35, 14, 28, 0.4f), 35 * 0.7f);
    EXPECT_FLOAT_EQ(steerAngleLimit(35, -14, 28, 0.4f), 35 * 0.7f);
    EXPECT_FLOAT_EQ(steerAngleLimit(35, 50, 28, 0.4f), 35 * 0.4f);
    EXPECT_FLOAT_EQ(steerAngleLimit(35, 50, 0, 0.4f), 35);
}

TEST(TiltSteer, DeadZoneThenScaledAndClamped) {
    const struct {
        float x, steer;
    } cases[] = {{0, 0}, {0.04f, 0}, {-0.05f, 0}, {0.3f, 0.5f}, {-0.3f, -0.5f}, {0.55f, 1}, {2, 1}, {-2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(tiltSteer(c.x, 2, 0.05f), c.steer, 1e-5);
    }
}

TEST(Gear, ReverseNeutralAndBandsOfTheTopSpeed) {
    const struct {
        const char* what;
        float forwardSpeed, drive;
        bool engine;
        const char* label;
    } cases[] = {
        {"standing", 0, 0, true, "N"},
        {"engine off while rolling", 10, 0, false, "N"},
        {"rolling back", -2, 0, true, "R"},
        {"pulling away backward", 0, -1, true, "R"},
        {"pulling away", 0, 1, true, "1"},
        {"first band", 5, 1, true, "1"},
        {"third band", 14, 1, true, "3"},
        {"coasting in a band", 14, 0, true, "3"},
        {"braking at speed keeps the band", 14, -1, true, "3"},
        {"top speed is the last gear", 28, 1, true, "5"},
        {"beyond top speed", 40, 1, true, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Five gears over a top speed of 28 make bands 5.6 wide, so 14 falls in the third, from
        // 11.2 to 16.8. At 28 and beyond the result is held at the last gear.
        EXPECT_EQ(gearLabel(gearFor(c.forwardSpeed, c.drive, 28, 5, c.engine)), c.label);
    }
}

TEST(WheelLayout, FourWheelsUnderTheBoxCorners) {
    // The underside is at 0.2 - 0.5 = -0.3. The wheels sit 0.85 of the half width out and 0.7 of
    // the half length along, so z is 0.1 + 1.4 in front and 0.1 - 1.4 behind.
    const WheelPositions w = wheelsUnderBox(Vec3(0, 0.2f, 0.1f), Vec3(2, 1, 4));
    EXPECT_EQ(w[kFrontLeft], Vec3(-0.85f, -0.3f, 1.5f));
    EXPECT_EQ(w[kFrontRight], Vec3(0.85f, -0.3f, 1.5f));
    EXPECT_EQ(w[kRearLeft], Vec3(-0.85f, -0.3f, -1.3f));
    EXPECT_EQ(w[kRearRight], Vec3(0.85f, -0.3f, -1.3f));
}

TEST(WheelLayout, DrivenWheelsByDriveType) {
    const struct {
        DriveType type;
        bool front, rear;
    } cases[] = {{DriveType::FrontWheel, true, false}, {DriveType::RearWheel, false, true}, {DriveType::AllWheel, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(isDriven(c.type, kFrontLeft), c.front);
        EXPECT_EQ(isDriven(c.type, kFrontRight), c.front);
        EXPECT_EQ(isDriven(c.type, kRearLeft), c.rear);
        EXPECT_EQ(isDriven(c.type, kRearRight), c.rear);
    }
}

}  // namespace
