/*
 * Moves a point along a list of path corners with limited acceleration, optional braking and a
 * stopping distance. The caller keeps next, the index of the corner ahead, between calls, and
 * followPath advances it as corners are passed.
 */
#include "platform/nav/path_following.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace mg {

float remainingPathLength(const std::vector<Vec3>& corners, std::size_t next, Vec3 position) {
    if (next >= corners.size()) return 0;
    // From (1,0,0) with corners (3,0,0) and (3,0,4) ahead, this gives 2 and the loop adds 4, so 6.
    float total = glm::distance(position, corners[next]);
    for (std::size_t i = next + 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

PathFollowStep followPath(const std::vector<Vec3>& corners, std::size_t& next, Vec3 position, float speed,
                          const PathFollowLimits& limits, float dt) {
    const float toStop = remainingPathLength(corners, next, position) - limits.stoppingDistance;
    if (toStop <= kPathArrivalTolerance) return {position, 0, true};
    if (dt <= 0) return {position, speed, false};

    float newSpeed = moveTowards(speed, limits.speed, limits.acceleration * dt);
    // Constant deceleration from here would stop exactly at the stop point: v = sqrt(2 a d).
    if (limits.autoBraking) newSpeed = std::min(newSpeed, std::sqrt(2 * limits.acceleration * toStop));
    // Capped so that one long step cannot pass the stop point, even without braking.
    float travel = std::min(newSpeed * dt, toStop);
    const bool arrived = toStop - travel <= kPathArrivalTolerance;

    while (travel > 0 && next < corners.size()) {
        const Vec3 leg = corners[next] - position;
        const float legLength = glm::length(leg);
        // Travel left over continues on the next leg: 0.5 with a corner 0.2 away leaves 0.3. A
        // zero-length leg also lands here, so the division below never sees 0.
        if (legLength <= travel) {
            position = corners[next];
            travel -= legLength;
            ++next;
        } else {
            position += leg * (travel / legLength);
            travel = 0;
        }
    }
    return {position, arrived ? 0 : newSpeed, arrived};
}

}  // namespace mg
