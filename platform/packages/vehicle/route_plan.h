#pragma once
// The pure part of driving a car along a route of corner points: where along the route the car is, the point it
// steers at (pure pursuit), how fast it may go so that it can still slow down for the coming bends and stop at the
// end, and the pedals that hold that speed. Everything is measured on the ground plane (x, z); heights are ignored.
#include "platform/packages/vehicle/drive_model.h"

#include <cstddef>
#include <vector>

namespace mg {

struct RouteSpeeds {
    float cruise = 15;       // units per second on straight legs
    float corner = 7;        // at a right-angle bend (and sharper); gentler bends lie between the two
    float deceleration = 6;  // units per second² the plan brakes with before bends and the end
    float crawl = 2;         // the least planned speed short of the end, so the car never stalls before it
};

// The leg the car drives is from `origin` (the start, or the corner before) to route[next].
struct RouteLeg {
    Vec3 origin{0};
    std::size_t next = 0;
};

// Moves the leg on past the corners the car has reached: within `reachRadius` of the corner, or beyond it (its
// projection past the leg's end). Never past the last corner; with `loop` the last corner leads to the first.
// Returns how many times the route was wrapped around (laps finished).
int advanceLeg(const std::vector<Vec3>& route, RouteLeg& leg, Vec3 position, float reachRadius, bool loop);

// Length along the route from `position` (projected on the current leg) to the last corner.
float remainingRouteLength(const std::vector<Vec3>& route, const RouteLeg& leg, Vec3 position);

// The point `distance` along the route ahead of the car's projection on its leg; the last corner at most (with
// `loop`, the route goes on from the first corner).
Vec3 lookaheadPoint(const std::vector<Vec3>& route, const RouteLeg& leg, Vec3 position, float distance, bool loop);

// Signed angle (degrees) from the car's forward to the direction of `target`, positive to the right.
float headingError(Vec3 position, Vec3 forward, Vec3 target);

// Steering input -1..1 that puts a car with this wheelbase on the arc through `target` (pure pursuit), over the
// steering limit (degrees) of the moment. A target behind the car asks for full lock toward it.
float pursuitSteer(Vec3 position, Vec3 forward, Vec3 target, float wheelbase, float steerLimitDegrees);

// Angle (degrees, 0..180) the route turns by at `corner`, between the legs from `before` and to `after`.
float turnAngle(Vec3 before, Vec3 corner, Vec3 after);

// The speed of a bend of `angle` degrees: cruise below 10 degrees, the corner speed from 90 degrees on.
float bendSpeed(float angle, const RouteSpeeds& speeds);

// The speed the car may have now: cruise, but no more than lets it brake down to every coming bend's speed and
// (unless `loop`) to rest at the last corner.
float plannedSpeed(const std::vector<Vec3>& route, const RouteLeg& leg, Vec3 position, const RouteSpeeds& speeds,
                   bool loop);

// Pedals that take the car's forward speed toward `desired`: throttle below it, coasting a little above it, the
// brake well above it (only while rolling ahead faster than `reverseSwitchSpeed`, where the brake pedal brakes
// and does not reverse), and the handbrake once asked to stand.
DriverControls pedalsFor(float desired, float forwardSpeed, float reverseSwitchSpeed);

}  // namespace mg
