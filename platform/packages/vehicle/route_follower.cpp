/*
 * Drives a car along a list of points by giving its VehicleController new controls in each physics
 * step. Go() and driveTo() only find the points; both hand them to followRoute(), which stores the
 * route, clears the arrival and lap records and puts the car under code control. From then on
 * fixedUpdate() advances the leg, tests for arrival and sets steer and pedals. `driving_` stays
 * true after arrival, so the car goes on being held until Stop().
 */
#include "platform/packages/vehicle/route_follower.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/nav/navigation_system.h"
#include "platform/packages/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {
// Steering at a point this many seconds ahead at the present speed (when farther than `lookahead`).
constexpr float kLookaheadSeconds = 0.6f;
}  // namespace

void RouteFollower::reflect(ClassBuilder<RouteFollower>& c) {
    c.field("waypoints", &RouteFollower::waypoints)
        .field("destination", &RouteFollower::destination)
        .field("targetSpeed", &RouteFollower::targetSpeed)
        .field("cornerSpeed", &RouteFollower::cornerSpeed)
        .field("deceleration", &RouteFollower::deceleration)
        .field("arrivalRadius", &RouteFollower::arrivalRadius)
        .field("waypointRadius", &RouteFollower::waypointRadius)
        .field("lookahead", &RouteFollower::lookahead)
        .field("loop", &RouteFollower::loop)
        .field("driveOnStart", &RouteFollower::driveOnStart)
        .field("arrivalMessage", &RouteFollower::arrivalMessage)
        .op("Go", &RouteFollower::Go)
        .op("Stop", &RouteFollower::Stop);
}

// Looked up on each call instead of kept, so a controller that is removed later is noticed.
VehicleController* RouteFollower::car() const { return getComponent<VehicleController>(); }

// Makes the authored numbers fit for planning: a negative or non-finite speed becomes 0, and the
// deceleration is at least 0.1, so it is never zero or negative.
RouteSpeeds RouteFollower::speeds() const {
    RouteSpeeds s;
    s.cruise = std::isfinite(targetSpeed) ? std::max(targetSpeed, 0.0f) : 0.0f;
    s.corner = std::isfinite(cornerSpeed) ? std::max(cornerSpeed, 0.0f) : 0.0f;
    s.deceleration = std::isfinite(deceleration) && deceleration > 0.1f ? deceleration : 0.1f;
    return s;
}

// Both failures return before any member is changed, so a route already being driven goes on.
bool RouteFollower::followRoute(std::vector<Vec3> points) {
    VehicleController* controller = car();
    if (!controller) {
        log().warning(describe() + ": drives only a car with a VehicleController");
        return false;
    }
    points.erase(std::remove_if(points.begin(), points.end(),
                                [](Vec3 p) { return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z); }),
                 points.end());
    if (points.empty()) {
        log().warning(describe() + ": the route has no point to drive to");
        return false;
    }
    route_ = std::move(points);
    // The first leg runs from where the car stands to corner 0.
    leg_ = RouteLeg{gameObject().position(), 0};
    arrivedFrame_ = -1;
    arrivedTime_.reset();
    laps_ = 0;
    driving_ = true;
    controller->driver = VehicleDriver::Code;
    controller->StartEngine();
    // Blank controls release a handbrake that an earlier park() may have left on; the next
    // fixedUpdate() sets the real ones.
    controller->setCodeControls(DriverControls{});
    return true;
}

bool RouteFollower::driveTo(Vec3 point) {
    NavigationSystem* navigation = world().system<NavigationSystem>();
    if (!navigation) {
        log().warning(describe() + ": no navigation to find a path with");
        return false;
    }
    const NavPath path = navigation->calculatePath(gameObject().position(), point);
    if (path.status == NavPathStatus::Invalid || path.corners.empty()) {
        log().warning(describe() + ": no navigation path to the destination");
        return false;
    }
    // A path with a single corner keeps it, since followRoute() refuses an empty route.
    std::vector<Vec3> corners = path.corners;
    // The path starts where the car stands; that corner is no goal.
    if (corners.size() > 1) corners.erase(corners.begin());
    return followRoute(std::move(corners));
}

bool RouteFollower::Go() {
    std::vector<Vec3> points;
    // Waypoints whose object is gone are skipped; the destination is used only when no waypoint is
    // left.
    for (const ObjectRef& waypoint : waypoints)
        if (const GameObject* o = waypoint.get()) points.push_back(o->position());
    if (!points.empty()) return followRoute(std::move(points));
    if (const GameObject* goal = destination.get()) return driveTo(goal->position());
    log().warning(describe() + ": no waypoints and no destination to drive to");
    return false;
}

void RouteFollower::Stop() {
    // The route and the arrival record stay, so hasArrived() and route() still answer after a
    // stop.
    driving_ = false;
    park();
}

void RouteFollower::park() {
    VehicleController* controller = car();
    // A car that is no longer driven by code has another driver, whose controls must not be
    // overridden.
    if (!controller || !controller->drivenByCode()) return;
    DriverControls hold;
    hold.handbrake = true;
    controller->setCodeControls(hold);
}

float RouteFollower::remainingDistance() const {
    return remainingRouteLength(route_, leg_, gameObject().position());
}

void RouteFollower::start() {
    if (driveOnStart) Go();
}

// `driving_` is left on, so later fixedUpdate() calls take up the route at the same leg.
void RouteFollower::onDisable() {
    if (driving_) park();
}

void RouteFollower::fixedUpdate() {
    if (!driving_ || route_.empty()) return;
    VehicleController* controller = car();
    if (!controller) {
        // This runs every physics step, so `warned_` keeps it to one line in the log.
        if (!warned_) log().warning(describe() + ": the car's VehicleController is gone");
        warned_ = true;
        return;
    }
    const GameObject& body = gameObject();
    const Vec3 position = body.position();
    const float speedAhead = controller->forwardSpeed();

    // Once arrived, the leg no longer advances and each step asks for speed 0.
    if (hasArrived()) {
        controller->setCodeControls(pedalsFor(0, speedAhead, controller->reverseSwitchSpeed));
        return;
    }
    // The leg advances before the arrival test, so a car that reaches the last but one corner can
    // also arrive in the same step.
    laps_ += advanceLeg(route_, leg_, position, std::max(waypointRadius, 0.0f), loop);
    const bool onLastLeg = leg_.next + 1 == route_.size();
    if (!loop && onLastLeg) {
        const Vec3 end = route_.back();
        // Measured on the ground plane, so a difference in height between the car's origin and the
        // point does not prevent arrival.
        if (glm::length(Vec2(end.x - position.x, end.z - position.z)) <= std::max(arrivalRadius, 0.0f)) {
            arrivedFrame_ = world().frameCount();
            arrivedTime_ = world().time().time;
            planned_ = 0;
            controller->setCodeControls(pedalsFor(0, speedAhead, controller->reverseSwitchSpeed));
            // Sent after the arrival is recorded and the pedals are set, so a receiver finds
            // hasArrived() true and a new route it starts is not overwritten by this step.
            if (!arrivalMessage.empty()) gameObject().sendMessage(arrivalMessage);
            return;
        }
    }

    // At 20 units per second the car aims 20 * 0.6 = 12 ahead; with the default `lookahead` of 6,
    // that minimum holds up to a speed of 10.
    const float ahead = std::max(lookahead, std::fabs(speedAhead) * kLookaheadSeconds);
    const Vec3 target = lookaheadPoint(route_, leg_, position, ahead, loop);
    DriverControls controls;
    controls.steer = pursuitSteer(position, body.forward(), target, controller->wheelbase(),
                                  controller->steerLimitNow());
    float desired = plannedSpeed(route_, leg_, position, speeds(), loop);
    // Pointing well away from the route (after a spin or at a hairpin): turn at bend speed first.
    if (std::fabs(headingError(position, body.forward(), target)) > 45) desired = std::min(desired, speeds().corner);
    planned_ = desired;
    const DriverControls pedals = pedalsFor(desired, speedAhead, controller->reverseSwitchSpeed);
    // Copied one by one so that the steer set above is kept.
    controls.throttle = pedals.throttle;
    controls.brake = pedals.brake;
    controls.handbrake = pedals.handbrake;
    controller->setCodeControls(controls);
}

}  // namespace mg
