// The pure part of route driving: the leg the car is on, the point it steers at, the speed plan and the pedals.
#include "platform/math/mathf.h"
#include "platform/packages/vehicle/route_plan.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

// An L: 100 ahead, then a right angle to the right and 50 on.
const std::vector<Vec3> kElbow{Vec3(0, 0, 100), Vec3(50, 0, 100)};

// A row starts with a new leg from the origin to corner 0, so no row inherits progress. The call
// must return 0 laps in all of them, because the route is open.
TEST(RouteLeg, MovesOnWithinTheReachRadiusOrOncePastTheCornerButNeverPastTheEnd) {
    struct Case {
        const char* what;
        Vec3 position;
        std::size_t next;
    };
    // With a reach radius of 4, z = 95.9 is 4.1 short of the corner at z = 100 and stays on the
    // leg, while 96.5 is 3.5 short and moves on. The wide pass at (-10, 5, 101) is over 10 away,
    // so distance alone would miss it; having gone beyond the corner along the leg is what counts
    // there.
    const Case cases[] = {
        {"at the start", Vec3(0, 0, 0), 0},
        {"short of the reach radius", Vec3(0, 0, 95.9f), 0},
        {"within it", Vec3(0, 0, 96.5f), 1},
        {"past the corner, wide of it", Vec3(-10, 5, 101), 1},
        {"at the end", Vec3(50, 0, 100), 1},
        {"past the end", Vec3(70, 0, 100), 1},
    };
    for (const Case& c : cases) {
        RouteLeg leg{Vec3(0), 0};
        EXPECT_EQ(advanceLeg(kElbow, leg, c.position, 4, false), 0) << c.what;
        EXPECT_EQ(leg.next, c.next) << c.what;
        // After an advance the origin has to be the corner just left, since the next leg's
        // projection is measured from it.
        if (c.next == 1) {
            EXPECT_EQ(leg.origin, kElbow[0]) << c.what;
        }
    }
}

TEST(RouteLeg, ALoopWrapsToTheFirstCornerAndCountsTheLap) {
    const std::vector<Vec3> square{Vec3(0, 0, 50), Vec3(50, 0, 50), Vec3(50, 0, 0), Vec3(0, 0, 0)};
    // The car is 0.5 from corner 3, the last one, so the index wraps from 3 to 0 and that wrap is
    // the one lap returned.
    RouteLeg leg{Vec3(50, 0, 0), 3};
    EXPECT_EQ(advanceLeg(square, leg, Vec3(0.5f, 0, 0), 4, true), 1);
    EXPECT_EQ(leg.next, 0u);
    EXPECT_EQ(leg.origin, square[3]);
    // A reach radius larger than the whole route stops after one round instead of spinning.
    RouteLeg greedy{Vec3(0), 0};
    // All four corners lie within 1000 of the car, so the reach test alone would never end the
    // loop.
    EXPECT_LE(advanceLeg(square, greedy, Vec3(25, 0, 25), 1000, true), 2);
}

TEST(RouteLeg, RemainingLengthFollowsTheRouteFromTheCarsProjection) {
    // (3, 0, 40) projects to z = 40 on the first leg: 60 to the corner plus the whole second leg
    // of 50. The 3 sideways adds nothing.
    EXPECT_NEAR(remainingRouteLength(kElbow, RouteLeg{Vec3(0), 0}, Vec3(3, 0, 40)), 60 + 50, 1e-3);
    // On the second leg progress is along x, so x = 20 leaves 30; the height of 7 and the 2 off
    // the line in z drop out.
    EXPECT_NEAR(remainingRouteLength(kElbow, RouteLeg{kElbow[0], 1}, Vec3(20, 7, 98)), 30, 1e-3);
    EXPECT_EQ(remainingRouteLength({}, RouteLeg{}, Vec3(0)), 0);
}

TEST(Lookahead, WalksAlongTheRouteAroundCornersAndStopsAtTheEnd) {
    // Compares x and z only, so the height of the returned point is left open.
    const auto near = [](Vec3 a, Vec3 b) { return distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)) < 1e-3f; };
    // The walk starts at the car's projection, z = 10, and not at the car: 6 further on is z = 16
    // with x = 0, which pulls the car back onto the line.
    EXPECT_TRUE(near(lookaheadPoint(kElbow, RouteLeg{Vec3(0), 0}, Vec3(2, 0, 10), 6, false), Vec3(0, 0, 16)));
    // Five of the 8 units reach the corner and the other 3 go on along +x.
    EXPECT_TRUE(near(lookaheadPoint(kElbow, RouteLeg{Vec3(0), 0}, Vec3(0, 0, 95), 8, false), Vec3(3, 0, 100)));
    // Just 5 units of route are left for a lookahead of 20, so the point is held at the end.
    EXPECT_TRUE(near(lookaheadPoint(kElbow, RouteLeg{kElbow[0], 1}, Vec3(45, 0, 100), 20, false), kElbow[1]));
    const std::vector<Vec3> square{Vec3(0, 0, 50), Vec3(50, 0, 50), Vec3(50, 0, 0), Vec3(0, 0, 0)};
    // On a loop the walk goes on through the last corner: 10 units to (0, 0, 0), then 10 toward
    // corner 0 at (0, 0, 50).
    EXPECT_TRUE(near(lookaheadPoint(square, RouteLeg{Vec3(50, 0, 0), 3}, Vec3(10, 0, 0), 20, true), Vec3(0, 0, 10)));
}

TEST(Pursuit, SteersTowardTheTargetSideAndFullLockWhenItIsBehind) {
    struct Case {
        const char* what;
        Vec3 target;
        float low, high;
    };
    // Steer is a fraction of full lock, positive to the right. Rows with low equal to high demand
    // an exact value: 0 when the target is dead ahead, and plus or minus 1 once the answer is
    // clamped.
    const Case cases[] = {
        {"straight ahead", Vec3(0, 0, 10), 0, 0},
        {"ahead to the right", Vec3(2, 0, 10), 0.1f, 0.3f},
        {"ahead to the left", Vec3(-2, 0, 10), -0.3f, -0.1f},
        {"hard right", Vec3(4, 0, 0.5f), 1, 1},
        {"behind on the left", Vec3(-1, 0, -10), -1, -1},
    };
    for (const Case& c : cases) {
        const float steer = pursuitSteer(Vec3(0), Vec3(0, 0, 1), c.target, 2.8f, 35);
        EXPECT_GE(steer, c.low) << c.what;
        EXPECT_LE(steer, c.high) << c.what;
    }
    // The error is signed by the side the target is on: the same point is 45 degrees to the right
    // of a car facing +z and 45 to the left of one facing +x.
    EXPECT_NEAR(headingError(Vec3(0), Vec3(0, 0, 1), Vec3(1, 0, 1)), 45, 1e-3);
    EXPECT_NEAR(headingError(Vec3(0), Vec3(1, 0, 0), Vec3(1, 0, 1)), -45, 1e-3);
}

TEST(SpeedPlan, SlowsForBendsInTimeAndStopsAtTheEnd) {
    RouteSpeeds speeds;
    speeds.cruise = 20;
    speeds.corner = 6;
    speeds.deceleration = 6;
    // Up to a slight bend the cruise speed holds, and from a right angle on the corner speed does.
    // At 50 degrees the result is halfway between them, (20 + 6) / 2 = 13.
    EXPECT_FLOAT_EQ(bendSpeed(5, speeds), 20);
    EXPECT_FLOAT_EQ(bendSpeed(90, speeds), 6);
    EXPECT_FLOAT_EQ(bendSpeed(170, speeds), 6);
    EXPECT_NEAR(bendSpeed(50, speeds), 13, 1e-3);
    EXPECT_NEAR(turnAngle(Vec3(0), kElbow[0], kElbow[1]), 90, 1e-3);

    const RouteLeg first{Vec3(0), 0};
    // At 100 from the bend the braking formula would allow sqrt(36 + 2·6·100), about 35, so the
    // cruise speed of 20 is the limit.
    EXPECT_FLOAT_EQ(plannedSpeed(kElbow, first, Vec3(0, 0, 0), speeds, false), 20) << "far from the bend";
    // 10 short of the right angle: sqrt(6² + 2·6·10).
    EXPECT_NEAR(plannedSpeed(kElbow, first, Vec3(0, 0, 90), speeds, false), std::sqrt(36.0f + 120), 1e-3);
    // On the last leg, 12 short of the end: sqrt(2·6·12).
    EXPECT_NEAR(plannedSpeed(kElbow, RouteLeg{kElbow[0], 1}, Vec3(38, 0, 100), speeds, false), 12, 1e-3);
    // Right at the end the crawl speed is left, never a stall.
    EXPECT_FLOAT_EQ(plannedSpeed(kElbow, RouteLeg{kElbow[0], 1}, Vec3(50, 0, 100), speeds, false), speeds.crawl);
    // A loop has no end to stop at: the last corner is a bend like the others.
    const std::vector<Vec3> square{Vec3(0, 0, 50), Vec3(50, 0, 50), Vec3(50, 0, 0), Vec3(0, 0, 0)};
    // Half a unit short of the corner: sqrt(6² + 2·6·0.5), about 6.5. Planned as a stop it would
    // be sqrt(6), about 2.4.
    EXPECT_NEAR(plannedSpeed(square, RouteLeg{Vec3(50, 0, 0), 3}, Vec3(0.5f, 0, 0), speeds, true), std::sqrt(36.0f + 6), 1e-3);
}

TEST(Pedals, HoldTheSpeedBrakeOnlyWhileRollingAheadAndStandOnTheHandbrake) {
    struct Case {
        const char* what;
        float desired, speed;
        float throttle, brake;
        bool handbrake;
    };
    // The gain is 0.5 throttle per unit of missing speed: 1 below gives 0.5, and 15 below is
    // clamped to 1. With a desired speed of 0 the brake is for rolling ahead; nearly still or
    // rolling back, the handbrake takes over and both pedals are 0.
    const Case cases[] = {
        {"far below", 15, 0, 1, 0, false},
        {"a little below", 15, 14, 0.5f, 0, false},
        {"a little above: coast", 15, 16, 0, 0, false},
        {"well above: brake", 5, 15, 0, 1, false},
        {"stand while rolling fast", 0, 10, 0, 1, false},
        {"stand while nearly still", 0, 0.6f, 0, 0, true},
        {"stand while rolling back", 0, -2, 0, 0, true},
    };
    for (const Case& c : cases) {
        const DriverControls p = pedalsFor(c.desired, c.speed, 0.5f);
        EXPECT_FLOAT_EQ(p.throttle, c.throttle) << c.what;
        EXPECT_FLOAT_EQ(p.brake, c.brake) << c.what;
        EXPECT_EQ(p.handbrake, c.handbrake) << c.what;
    }
}

}  // namespace
