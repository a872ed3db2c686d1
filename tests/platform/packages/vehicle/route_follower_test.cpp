// Cars driven by code: the controls code gives a car, and the route follower that drives a rival along waypoints
// or a navigation path, stops at the end, races and does the same every time.
#include "driving_world.h"

#include "platform/nav/navigation_system.h"
#include "platform/packages/vehicle/route_follower.h"

#include <string>
#include <vector>

using namespace mg;
using namespace mg::test;

namespace {

// Flat distance from `p` to the polyline start → corners.
float offRoute(Vec3 p, Vec3 start, const std::vector<Vec3>& corners) {
    // With no corners this large value is returned as it is, so callers need at least one.
    float best = 1e9f;
    Vec3 a = start;
    for (const Vec3& b : corners) {
        const Vec2 pa(p.x - a.x, p.z - a.z), ab(b.x - a.x, b.z - a.z);
        // Projects the point onto the segment and clamps to its ends: for a segment from (0, 0) to
        // (0, 60) and a point at (2, 30), t is 1800 / 3600 = 0.5 and the distance 2. The lower
        // bound on the divisor keeps a segment of zero length from dividing by zero; t is then 0
        // and the distance is taken to its start.
        const float t = clamp01(glm::dot(pa, ab) / std::max(glm::dot(ab, ab), 1e-6f));
        best = std::min(best, glm::length(pa - ab * t));
        a = b;
    }
    return best;
}

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

class RouteDriving : public DrivingTest {
protected:
    // A rival car at `start` facing +Z with a follower over waypoint objects at `corners`.
    RouteFollower& makeRival(const std::vector<Vec3>& corners, Vec3 start = Vec3(0, 1.2f, 0),
                             const char* name = "Rival") {
        VehicleController& car = makeCar(Vec3(1.8f, 1.0f, 4.0f), start);
        // The name tells rivals apart: it prefixes their waypoints and is what FinishLine records,
        // so two cars in one world need different names.
        car.gameObject().setName(name);
        car.gameObject().setTag("Rival");
        car.engineRunning = false;  // the follower starts it
        RouteFollower& follower = car.gameObject().addComponent<RouteFollower>();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            GameObject& w = world.createObject(std::string(name) + "Waypoint" + std::to_string(i + 1));
            w.setPosition(corners[i]);
            // The follower refers to the waypoint objects rather than to fixed positions, which is
            // why a test can destroy one before the start. An empty corner list leaves the
            // follower without waypoints.
            follower.waypoints.emplace_back(&w);
        }
        return follower;
    }
    // Dereferences the lookup unchecked, so the follower has to sit on an object that also has a
    // VehicleController.
    static VehicleController& carOf(RouteFollower& follower) {
        return *follower.gameObject().getComponent<VehicleController>();
    }
};

// Ahead 60, a bend of about 50 degrees to the right, 110 on, then a bend back to the left and 60 to the end.
const std::vector<Vec3> kCourse{Vec3(0, 0, 60), Vec3(50, 0, 110), Vec3(50, 0, 220), Vec3(20, 0, 270)};

TEST_F(RouteDriving, ARivalFollowsItsRouteAndArrivesWithinTheFrameWindow) {
    RouteFollower& rival = makeRival(kCourse);
    rival.targetSpeed = 18;
    const Vec3 start = rival.gameObject().position();
    float worst = 0;
    float fastest = 0;
    // The cap of 2400 frames, 40 seconds, ends the drive if the rival never arrives; the assertion
    // after the loop then reports the distance left.
    for (int frame = 0; frame < 60 * 40 && !rival.hasArrived(); ++frame) {
        world.step(kDriveFrame);
        worst = std::max(worst, offRoute(rival.gameObject().position(), start, kCourse));
        fastest = std::max(fastest, carOf(rival).speed());
    }
    ASSERT_TRUE(rival.hasArrived()) << "still " << rival.remainingDistance() << " to go";
    // About 300 units of route at up to 18 units/s with two bends and the stop: measured frame 1,136.
    EXPECT_GE(rival.arrivalFrame(), 1080);
    EXPECT_LE(rival.arrivalFrame(), 1195);
    EXPECT_LE(flatDistance(rival.gameObject().position(), kCourse.back()), rival.arrivalRadius);
    EXPECT_LT(worst, 3.0f) << "kept to its route";
    // The top speed is bounded on both sides, between 16.2 and 18.9 for a target of 18: a car that
    // crawls round the course fails as surely as one that overshoots its speed.
    EXPECT_LE(fastest, rival.targetSpeed * 1.05f);
    EXPECT_GT(fastest, rival.targetSpeed * 0.9f);
    // Arrived, it brakes to a standstill near the end and stays there.
    ASSERT_TRUE(runUntil([&] { return carOf(rival).speed() < 0.1f; }, 5));
    const Vec3 parked = rival.gameObject().position();
    run(3);
    EXPECT_LT(flatDistance(rival.gameObject().position(), parked), 0.2f);
    // Arrival is declared while the car still rolls, so where it comes to rest gets a wider bound
    // than the arrival radius.
    EXPECT_LT(flatDistance(parked, kCourse.back()), 8.0f);
    EXPECT_EQ(problemLines(), 0u);
}

// One drive of the course in a world of its own: where and when the rival arrived.
struct DriveRecord {
    std::int64_t frame = -1;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

// The world lives only inside this function, so nothing carries over from one drive to the next,
// and the record holds plain values that outlast it. The follower keeps its default target speed.
DriveRecord driveTheCourseOnce() {
    World world;
    installPhysics(world);
    layFloor(world);
    VehicleController& car = makeCarIn(world);
    RouteFollower& rival = car.gameObject().addComponent<RouteFollower>();
    for (const Vec3& corner : kCourse) {
        GameObject& w = world.createObject("Waypoint");
        w.setPosition(corner);
        rival.waypoints.emplace_back(&w);
    }
    for (int frame = 0; frame < 60 * 40 && !rival.hasArrived(); ++frame) world.step(kDriveFrame);
    // One more second takes in part of the braking after arrival, so the final pose also covers
    // how the car stops.
    world.stepFrames(60, kDriveFrame);
    return {rival.arrivalFrame(), car.gameObject().position(), car.gameObject().rotation()};
}

TEST_F(RouteDriving, TheSameRouteIsDrivenTheSameWayEveryTime) {
    const DriveRecord first = driveTheCourseOnce();
    const DriveRecord second = driveTheCourseOnce();
    // Without this, two drives that both failed to arrive could pass as equal.
    ASSERT_GE(first.frame, 0);
    EXPECT_EQ(first.frame, second.frame);
    // Position and rotation are compared exactly, with no tolerance, so the smallest difference
    // between the two simulations fails the test.
    EXPECT_EQ(first.position, second.position);
    EXPECT_EQ(first.rotation, second.rotation);
}

// Counts the bodies that ran into it.
class Bumps : public Component {
public:
    // Counts each start of contact, so one body that touches, parts and touches again adds two.
    void onCollisionEnter(const Collision&) override { ++count; }
    int count = 0;
};

// Remembers who crossed it, in order.
class FinishLine : public Component {
public:
    void onTriggerEnter(Collider& other) override {
        const std::string& name = other.gameObject().name();
        // A car that enters the trigger again keeps its first place, because its name is added
        // only once. The result is therefore the finishing order, not a list of crossings.
        if (std::find(crossed.begin(), crossed.end(), name) == crossed.end()) crossed.push_back(name);
    }
    std::vector<std::string> crossed;
};

TEST_F(RouteDriving, TheFasterCodeDrivenCarWinsAShortRace) {
    // Two lanes six units apart, the same bends; the finish line is across both lanes 10 short of the ends.
    const auto lane = [](float x) {
        // Both lanes are the same shape, about 80 + 64 + 110 = 254 units long, so only the target
        // speed separates the cars.
        return std::vector<Vec3>{Vec3(x, 0, 80), Vec3(x + 40, 0, 130), Vec3(x + 40, 0, 240)};
    };
    RouteFollower& rival = makeRival(lane(-3), Vec3(-3, 1.2f, 0), "Rival");
    RouteFollower& other = makeRival(lane(3), Vec3(3, 1.2f, 0), "Other");
    rival.targetSpeed = 22;
    other.targetSpeed = 15;
    GameObject& finish = world.createObject("Finish");
    finish.setPosition(Vec3(40, 1, 230));
    Collider& line = finish.addComponent<Collider>();
    // Centred on x = 40 and 30 wide, the line spans 25 to 55 and so covers the lanes' last
    // stretches at x = 37 and x = 43.
    line.size = Vec3(30, 4, 1);
    line.isTrigger = true;
    line.isStatic = true;
    FinishLine& result = finish.addComponent<FinishLine>();
    // The player's keys held all race long drive neither car.
    hold("w");
    hold("a");
    // The race runs on until both have arrived, not just the winner, since the order and the gap
    // need both results.
    for (int frame = 0; frame < 60 * 40 && !(rival.hasArrived() && other.hasArrived()); ++frame) world.step(kDriveFrame);
    ASSERT_TRUE(rival.hasArrived());
    ASSERT_TRUE(other.hasArrived());
    EXPECT_EQ(result.crossed, (std::vector<std::string>{"Rival", "Other"}));
    // At full target speed the lane takes about 11.5 seconds at 22 and 16.9 at 15, so the expected
    // gap is well above the 60 frames asked for.
    EXPECT_GT(other.arrivalFrame() - rival.arrivalFrame(), 60) << "won by more than a second";
    EXPECT_EQ(problemLines(), 0u);
}

TEST_F(RouteDriving, ACodeDrivenCarIgnoresThePlayersKeysAndAPlayersCarIgnoresCode) {
    VehicleController& coded = makeCar(Vec3(1.8f, 1.0f, 4.0f), Vec3(-10, 1.2f, 0));
    coded.driver = VehicleDriver::Code;
    VehicleController& players = makeCar(Vec3(1.8f, 1.0f, 4.0f), Vec3(10, 1.2f, 0));
    // The code's throttle is stored even while the player drives this car, and it stays stored
    // until it is replaced.
    players.setThrottle(1);
    hold("w");
    run(2);
    EXPECT_LT(coded.speed(), 0.1f);
    EXPECT_GT(players.forwardSpeed(), 4);
    release("w");
    hold("s");
    run(3);
    release("s");
    // Given to code, the same car takes the code's throttle and steering.
    players.driver = VehicleDriver::Code;
    // Clears the throttle of 1 set earlier, which would otherwise take effect now that code drives
    // the car.
    players.setCodeControls(DriverControls{});
    run(3);
    const float headingBefore = heading(coded.gameObject());
    // One call is enough: the controls stay as set over the following frames until code changes
    // them.
    coded.setThrottle(1);
    coded.setSteering(1);
    run(3);
    EXPECT_GT(coded.forwardSpeed(), 5);
    // The difference is taken with deltaAngle because headings wrap round: a plain subtraction
    // could be off by a full turn.
    EXPECT_GT(deltaAngle(headingBefore, heading(coded.gameObject())), 30) << "turned right";
    EXPECT_NEAR(coded.steerInput(), 1, 1e-4);
}

TEST_F(RouteDriving, CodeControlsAreKeptWithinTheirRange) {
    VehicleController& car = makeCar();
    car.setThrottle(2);
    car.setBrake(-1);
    // NaN passes through an ordinary minimum and maximum unpredictably, so it needs a rule of its
    // own: it becomes 0, a centred wheel.
    car.setSteering(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(car.codeControls().throttle, 1);
    EXPECT_EQ(car.codeControls().brake, 0);
    EXPECT_EQ(car.codeControls().steer, 0);
    // The fields are throttle, brake, steer and handbrake. Infinity counts as no valid value and
    // gives 0, not full throttle, while the finite -7 is clamped to -1.
    car.setCodeControls(DriverControls{std::numeric_limits<float>::infinity(), 0.5f, -7, true});
    EXPECT_EQ(car.codeControls().throttle, 0);
    EXPECT_EQ(car.codeControls().brake, 0.5f);
    EXPECT_EQ(car.codeControls().steer, -1);
    EXPECT_TRUE(car.codeControls().handbrake);
}

TEST_F(RouteDriving, StopHoldsTheCarAndGoDrivesTheRouteFromTheStart) {
    RouteFollower& rival = makeRival(kCourse);
    run(6);
    ASSERT_GT(carOf(rival).speed(), 8);
    rival.Stop();
    EXPECT_FALSE(rival.isDriving());
    ASSERT_TRUE(runUntil([&] { return carOf(rival).speed() < 0.1f; }, 6));
    const Vec3 held = rival.gameObject().position();
    run(2);
    EXPECT_LT(flatDistance(held, rival.gameObject().position()), 0.2f);
    ASSERT_TRUE(rival.Go());
    // Go begins again at the first corner, not at the one the car was making for when it stopped.
    // The car itself stays where it is and drives from there, hence the generous limit of 60
    // seconds.
    EXPECT_EQ(rival.nextCorner(), 0u);
    ASSERT_TRUE(runUntil([&] { return rival.hasArrived(); }, 60));
}

TEST_F(RouteDriving, ALoopIsDrivenRoundAndRoundWithoutArriving) {
    const std::vector<Vec3> square{Vec3(0, 0, 60), Vec3(60, 0, 60), Vec3(60, 0, 0), Vec3(0, 0, 0)};
    // The start lies on the side that closes the square, between its last corner (0, 0) and its
    // first (0, 60).
    RouteFollower& rival = makeRival(square, Vec3(0, 1.2f, 5));
    rival.loop = true;
    rival.targetSpeed = 14;
    float worst = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        world.step(kDriveFrame);
        // Measuring from the last corner adds the closing side to the polyline; without it the car
        // would seem off its route there on each lap.
        worst = std::max(worst, offRoute(rival.gameObject().position(), square.back(), square));
    }
    EXPECT_FALSE(rival.hasArrived());
    // One lap is 240 units, so a minute at a steady 14 units per second would give 3.5 laps.
    // Asking for two leaves time for slowing at the corners.
    EXPECT_GE(rival.lapsDriven(), 2);
    EXPECT_LT(worst, 6.0f);
    EXPECT_GT(carOf(rival).speed(), 3);
}

TEST_F(RouteDriving, TheArrivalMessageGoesToTheCarsComponents) {
    RouteFollower& rival = makeRival({Vec3(0, 0, 40)});
    rival.arrivalMessage = "StopEngine";
    ASSERT_TRUE(runUntil([&] { return rival.hasArrived(); }, 20));
    // The engine being off shows that the message reached the VehicleController on the same
    // object.
    EXPECT_FALSE(carOf(rival).isEngineRunning());
    ASSERT_TRUE(rival.arrivalTime().has_value());
    // runUntil checks after each frame, so the recorded time may differ from the current one by at
    // most about three frames.
    EXPECT_NEAR(*rival.arrivalTime(), world.time().time, 0.05);
}

TEST_F(RouteDriving, WithoutARouteOrACarItSaysSoAndDrivesNothing) {
    RouteFollower& empty = makeRival({});
    run(1);
    EXPECT_FALSE(empty.isDriving());
    EXPECT_TRUE(world.log().contains("no waypoints and no destination"));
    EXPECT_LT(carOf(empty).speed(), 0.1f);

    GameObject& loose = world.createObject("NoCar");
    RouteFollower& carless = loose.addComponent<RouteFollower>();
    // The call refuses the route and returns false, although the route itself has a corner.
    EXPECT_FALSE(carless.followRoute({Vec3(0, 0, 10)}));
    EXPECT_TRUE(world.log().contains("drives only a car with a VehicleController"));

    // A waypoint destroyed before the start is left out of the route.
    RouteFollower& gapped = makeRival({Vec3(30, 0, 40), Vec3(30, 0, 80)}, Vec3(30, 1.2f, 0), "Gapped");
    // Kept from starting by itself, the follower waits through the frames after the destruction,
    // and Go is what sets it off.
    gapped.driveOnStart = false;
    world.destroy(*gapped.waypoints.front());
    // Six frames pass between destroying the waypoint and starting, so the follower's list then
    // refers to an object that is gone.
    run(0.1f);
    ASSERT_TRUE(gapped.Go());
    EXPECT_EQ(gapped.route().size(), 1u);
}

TEST_F(RouteDriving, ANavigationPathLeadsTheCarAroundAWall) {
    // A wall across the straight way, open on the right.
    GameObject& wall = world.createObject("Wall");
    wall.setPosition(Vec3(-40, 2, 60));
    Collider& box = wall.addComponent<Collider>();
    // The wall spans x from -100 to 20 and z from 59 to 61, blocking the straight line at x = 0.
    // Its near end is the one at x = 20.
    box.size = Vec3(120, 4, 2);
    box.isStatic = true;
    const Bumps& bumps = wall.addComponent<Bumps>();
    NavMeshSettings settings;
    settings.cellSize = 1.0f;
    settings.cellHeight = 0.2f;
    // The path keeps this far from walls. The car's box reaches about 2.2 from its centre to a
    // corner, so 2.5 leaves it room to turn beside the wall.
    settings.agentRadius = 2.5f;
    installNavigation(world, settings);

    GameObject& goal = world.createObject("Goal");
    goal.setPosition(Vec3(0, 0, 120));
    // No waypoints are given, so the route has to come from the destination set below.
    RouteFollower& rival = makeRival({});
    rival.destination = ObjectRef(&goal);
    rival.targetSpeed = 12;
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 40 && !rival.hasArrived(); ++frame) {
        world.step(kDriveFrame);
        const Vec3 p = rival.gameObject().position();
        // While the car is level with the wall, this keeps the smallest distance from its centre
        // to the wall's end at x = 20. It only feeds the message of the collision check.
        if (std::fabs(p.z - 60) < 1) closest = std::min(closest, p.x - 20);
    }
    ASSERT_TRUE(rival.hasArrived()) << rival.remainingDistance() << " left on a route of " << rival.route().size();
    // A straight drive to the goal would need a single corner, so two or more show that the path
    // bends.
    EXPECT_GE(rival.route().size(), 2u) << "the path turns around the wall's end";
    EXPECT_EQ(bumps.count, 0) << "passed the wall's end " << closest << " from it";
    EXPECT_LE(flatDistance(rival.gameObject().position(), goal.position()), rival.arrivalRadius);
}

}  // namespace
