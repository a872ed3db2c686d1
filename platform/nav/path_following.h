#pragma once
// How an agent advances along the corners of its path in one frame: the speed rises by `acceleration` toward the
// top speed, and (with auto braking) falls so that the agent comes to rest exactly `stoppingDistance` before
// the end. The agent moves on the corner polyline itself, so it never cuts a corner into an obstacle.
#include "platform/math/types.h"

#include <cstddef>
#include <vector>

namespace mg {

// Closer than this (along the path) to the stop point counts as there: the float error of summed leg lengths.
inline constexpr float kPathArrivalTolerance = 1e-4f;

struct PathFollowLimits {
    float speed = 0;          // top speed, units per second
    float acceleration = 0;   // units per second²; 0 never starts moving
    float stoppingDistance = 0;
    bool autoBraking = true;  // false: top speed until the stop point, then a dead stop
};

struct PathFollowStep {
    Vec3 position{0};
    float speed = 0;  // after the step; 0 once the stop point is reached
    bool arrived = false;
};

// Length from `position` through corners[next], corners[next + 1], ... to the last corner.
float remainingPathLength(const std::vector<Vec3>& corners, std::size_t next, Vec3 position);

// Advances `next` past the corners reached during the step.
PathFollowStep followPath(const std::vector<Vec3>& corners, std::size_t& next, Vec3 position, float speed,
                          const PathFollowLimits& limits, float dt);

}  // namespace mg
