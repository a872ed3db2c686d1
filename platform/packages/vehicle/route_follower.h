#pragma once
// RouteFollower: drives the car it sits on (a VehicleController) along a route, the way a rival or a target car
// drives: the authored `waypoints` in order, or a navigation-mesh path to `destination`.
//
// Each physics step it steers at a point `lookahead` ahead on the route (pure pursuit), plans a speed that keeps
// to `targetSpeed` on straight legs and brakes in time for the bends (`cornerSpeed` at a right angle) and for the
// end, and works the car's pedals to hold it. A corner counts as reached within `waypointRadius` (or once the car
// is past it); the car has arrived within `arrivalRadius` of the last one, then brakes to a standstill and holds.
// With `loop` it drives the route round and round and never arrives. It uses no randomness and reads only the
// world's state, so a play drives the same way every time.
//
// Going puts the car under code control (`driver` Code) and starts its engine; stopping or disabling the follower
// leaves the car standing on its handbrake.
#include "platform/core/component.h"
#include "platform/packages/vehicle/route_plan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mg {

class VehicleController;

class RouteFollower : public Component {
public:
    static void reflect(ClassBuilder<RouteFollower>& c);

    // Drives from where the car stands: the waypoints, else a navigation path to `destination`. False (logged)
    // when neither gives a route or there is no car.
    bool Go();
    // Brakes to a standstill and holds; Go() starts over from the first corner.
    void Stop();
    // Drives through these world positions in order, from where the car stands.
    bool followRoute(std::vector<Vec3> points);
    // Drives to `point` along a navigation-mesh path. False (logged) without navigation or a path there.
    bool driveTo(Vec3 point);

    bool isDriving() const { return driving_; }
    bool hasArrived() const { return arrivedFrame_ >= 0; }
    // The frame and the game time at which the car came within `arrivalRadius` of the end; -1 / nothing before.
    std::int64_t arrivalFrame() const { return arrivedFrame_; }
    std::optional<double> arrivalTime() const { return arrivedTime_; }
    const std::vector<Vec3>& route() const { return route_; }
    std::size_t nextCorner() const { return leg_.next; }
    int lapsDriven() const { return laps_; }
    // Along the route to its end; 0 without a route.
    float remainingDistance() const;
    float plannedSpeedNow() const { return planned_; }

    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

    std::vector<ObjectRef> waypoints;
    ObjectRef destination;          // used when there are no waypoints
    float targetSpeed = 15;         // units per second on straight legs
    float cornerSpeed = 7;          // at a right-angle bend
    float deceleration = 6;         // units per second² planned for braking
    float arrivalRadius = 3;
    float waypointRadius = 4;
    float lookahead = 6;            // the least distance ahead it steers at; grows with speed
    bool loop = false;
    bool driveOnStart = true;       // Go() when the component starts
    std::string arrivalMessage;     // sent by name to the car's components on arrival ("" sends none)

private:
    VehicleController* car() const;
    void park();
    RouteSpeeds speeds() const;

    std::vector<Vec3> route_;
    RouteLeg leg_;
    bool driving_ = false;
    std::int64_t arrivedFrame_ = -1;
    std::optional<double> arrivedTime_;
    int laps_ = 0;
    float planned_ = 0;
    bool warned_ = false;
};

}  // namespace mg
