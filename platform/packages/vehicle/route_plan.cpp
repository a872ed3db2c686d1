/*
 * Turns a list of corner points into a steering target, an allowed speed and pedal values for a
 * car. The only state is the caller's RouteLeg, which advanceLeg moves on and the other route
 * functions read to project the car on its current leg and measure from there. Call advanceLeg
 * first in an update, or they measure toward a corner already passed. The point from
 * lookaheadPoint fits pursuitSteer as its target, and the speed from plannedSpeed fits pedalsFor.
 */
#include "platform/packages/vehicle/route_plan.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

Vec3 flat(Vec3 v) { return Vec3(v.x, 0, v.z); }

// The car's position projected on its leg (within the leg's ends), on the ground plane.
Vec3 projectionOnLeg(Vec3 origin, Vec3 corner, Vec3 position) {
    const Vec3 a = flat(origin), b = flat(corner), p = flat(position);
    const Vec3 ab = b - a;
    const float length2 = dot(ab, ab);
    // A leg with no ground length has no direction to project on, so the corner itself is used and
    // the distance left on the leg is 0.
    if (length2 < 1e-8f) return b;
    return a + ab * clamp01(dot(p - a, ab) / length2);
}

// Index of the corner `k` corners after `next`, or route.size() when the route ends first.
std::size_t cornerAfter(std::size_t next, std::size_t k, std::size_t count, bool loop) {
    // With 4 corners and next = 3, k = 2 gives corner 1 on a loop and 4, the end mark, otherwise.
    // The modulo needs count > 0, so callers return early on an empty route.
    const std::size_t j = next + k;
    if (loop) return j % count;
    return j < count ? j : count;
}

}  // namespace

int advanceLeg(const std::vector<Vec3>& route, RouteLeg& leg, Vec3 position, float reachRadius, bool loop) {
    int laps = 0;
    if (route.empty()) return 0;
    // The route may have become shorter than the stored index.
    leg.next = std::min(leg.next, route.size() - 1);
    const Vec3 p = flat(position);
    // Several corners can be passed in one call. The bound ends the loop when a looped route lies
    // wholly within the reach radius, where each corner would count as reached forever.
    for (std::size_t guard = 0; guard <= route.size(); ++guard) {
        const Vec3 a = flat(leg.origin), b = flat(route[leg.next]);
        bool reached = distance(p, b) <= reachRadius;
        if (!reached) {
            const Vec3 ab = b - a;
            const float length2 = dot(ab, ab);
            // Catches a car that cut wide of the corner: a projection share of 1 or more means it
            // is level with the corner or past it.
            reached = length2 > 1e-8f && dot(p - a, ab) / length2 >= 1.0f;
        }
        if (!reached) break;
        const bool last = leg.next + 1 >= route.size();
        if (last && !loop) break;
        leg.origin = route[leg.next];
        leg.next = last ? 0 : leg.next + 1;
        if (last) ++laps;
    }
    return laps;
}

float remainingRouteLength(const std::vector<Vec3>& route, const RouteLeg& leg, Vec3 position) {
    if (route.empty() || leg.next >= route.size()) return 0;
    // Sideways offset from the leg does not count, since the measure starts at the projection.
    float length = distance(projectionOnLeg(leg.origin, route[leg.next], position), flat(route[leg.next]));
    for (std::size_t j = leg.next; j + 1 < route.size(); ++j) length += distance(flat(route[j]), flat(route[j + 1]));
    return length;
}

Vec3 lookaheadPoint(const std::vector<Vec3>& route, const RouteLeg& leg, Vec3 position, float distanceAhead,
                    bool loop) {
    if (route.empty()) return position;
    const std::size_t count = route.size();
    const std::size_t next = std::min(leg.next, count - 1);
    Vec3 from = projectionOnLeg(leg.origin, route[next], position);
    float left = std::max(distanceAhead, 0.0f);
    // One pass around the route at most: a lookahead longer than a lap ends at the corner it reached.
    for (std::size_t k = 0; k <= count; ++k) {
        const std::size_t j = cornerAfter(next, k, count, loop);
        if (j >= count) break;
        const Vec3 to = flat(route[j]);
        const float legLength = distance(from, to);
        // With 8 to go and 5 left on this leg, the point lies 3 into the next one. The length test
        // keeps coincident corners from dividing by zero.
        if (left <= legLength && legLength > 1e-6f) return from + (to - from) * (left / legLength);
        left -= legLength;
        from = to;
    }
    return from;
}

float headingError(Vec3 position, Vec3 forward, Vec3 target) {
    const Vec3 f = flat(forward), to = flat(target - position);
    if (magnitude(f) < 1e-6f || magnitude(to) < 1e-6f) return 0;
    return std::atan2(cross(f, to).y, dot(f, to)) * kRadToDeg;
}

float pursuitSteer(Vec3 position, Vec3 forward, Vec3 target, float wheelbase, float steerLimitDegrees) {
    const float reach = magnitude(flat(target - position));
    if (reach < 1e-3f || !(steerLimitDegrees > 0)) return 0;
    const float alpha = headingError(position, forward, target) * kDegToRad;
    // Beyond 90 degrees the sine falls again and would ask for less lock the further behind the
    // target is.
    if (std::fabs(alpha) >= kPi / 2) return alpha > 0 ? 1.0f : -1.0f;
    // A wheelbase of 2.5, a target 10 away and 30 degrees off give atan(0.25), about 14 degrees;
    // over a limit of 35 that is 0.4.
    const float wheelAngle = std::atan(2 * std::max(wheelbase, 0.1f) * std::sin(alpha) / reach) * kRadToDeg;
    return clamp(wheelAngle / steerLimitDegrees, -1.0f, 1.0f);
}

float turnAngle(Vec3 before, Vec3 corner, Vec3 after) {
    const Vec3 in = flat(corner - before), out = flat(after - corner);
    if (magnitude(in) < 1e-6f || magnitude(out) < 1e-6f) return 0;
    return angle(in, out);
}

float bendSpeed(float angleDegrees, const RouteSpeeds& speeds) {
    const float cornerSpeed = std::min(speeds.corner, speeds.cruise);
    if (angleDegrees < 10) return speeds.cruise;
    // With cruise 15 and corner 7, a 50 degree bend is halfway and gives 11.
    return lerp(speeds.cruise, cornerSpeed, (angleDegrees - 10) / 80);
}

float plannedSpeed(const std::vector<Vec3>& route, const RouteLeg& leg, Vec3 position, const RouteSpeeds& speeds,
                   bool loop) {
    const float cruise = std::max(speeds.cruise, 0.0f);
    if (route.empty()) return 0;
    const std::size_t count = route.size();
    const std::size_t next = std::min(leg.next, count - 1);
    const float braking = std::max(speeds.deceleration, 0.1f);
    // Distance needed to stop from cruise, 18.75 at the default speeds. Corners further off cannot
    // lower the speed, even with a limit of 0.
    const float horizon = cruise * cruise / (2 * braking);
    float speed = cruise;
    float ahead = distance(projectionOnLeg(leg.origin, route[next], position), flat(route[next]));
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t j = cornerAfter(next, k, count, loop);
        if (j >= count) break;
        const bool end = !loop && j + 1 == count;
        float limit = 0;
        if (!end) {
            const Vec3 before = k == 0 ? leg.origin : route[(j + count - 1) % count];
            const Vec3 after = route[(j + 1) % count];
            limit = bendSpeed(turnAngle(before, route[j], after), speeds);
        }
        // Speed from which braking over `ahead` ends at the limit: a stop 3 units away at
        // deceleration 6 allows 6.
        speed = std::min(speed, std::sqrt(limit * limit + 2 * braking * ahead));
        if (end || ahead > horizon) break;
        ahead += distance(flat(route[j]), flat(route[(j + 1) % count]));
    }
    return std::max(speed, std::min(speeds.crawl, cruise));
}

DriverControls pedalsFor(float desired, float forwardSpeed, float reverseSwitchSpeed) {
    DriverControls c;
    // Written as a negated comparison so that NaN also ends in standing still.
    if (!(desired > 0.05f)) {
        if (forwardSpeed > reverseSwitchSpeed + 0.5f) c.brake = 1;
        else c.handbrake = true;
        return c;
    }
    const float error = desired - forwardSpeed;
    if (error > 0) {
        c.throttle = clamp(error * 0.5f, 0.0f, 1.0f);
    } else if (error < -1.5f && forwardSpeed > reverseSwitchSpeed) {
        // Wanting 10 at 12 gives 0.225. Between 0 and 1.5 too fast no pedal is pressed, which
        // keeps throttle and brake from alternating.
        c.brake = clamp((-error - 1.5f) * 0.25f + 0.1f, 0.0f, 1.0f);
    }
    return c;
}

}  // namespace mg
