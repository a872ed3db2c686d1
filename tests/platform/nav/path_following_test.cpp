// One frame of path following, without a mesh: speed limits, braking, corners and the stop point.
#include "platform/nav/path_following.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mg;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Walk {
    std::vector<Vec3> corners;
    // Index of the corner being headed for, kept between frames so that followPath goes on where
    // it stopped.
    std::size_t next = 0;
    Vec3 position{0};
    float speed = 0;
    int frames = 0;
    float fastest = 0;
    // The largest gain in speed within one frame. Braking gives negative differences, which never
    // replace the starting 0.
    float largestSpeedJump = 0;
    bool leftThePolyline = false;
};

// Projects the point onto each segment, clamps it to the segment's ends and accepts a gap below
// 1e-4. Neighbouring corners must differ, because the projection divides by the squared length
// between them.
bool onPolyline(const std::vector<Vec3>& corners, Vec3 p) {
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], b = corners[i];
        const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        if (glm::distance(p, a + (b - a) * t) < 1e-4f) return true;
    }
    return false;
}

// Needs at least one corner, as the walk starts at the front. Arrival leaves the loop early, so a
// frame count below maxFrames means that the agent arrived.
Walk walk(std::vector<Vec3> corners, const PathFollowLimits& limits, int maxFrames = 2000) {
    Walk w;
    w.corners = std::move(corners);
    w.position = w.corners.front();
    for (; w.frames < maxFrames; ++w.frames) {
        const PathFollowStep s = followPath(w.corners, w.next, w.position, w.speed, limits, kDt);
        // Both maxima compare the new step with the previous state, so they have to be taken
        // before position and speed are overwritten.
        w.largestSpeedJump = std::max(w.largestSpeedJump, s.speed - w.speed);
        // Measured from the distance really covered, which would reveal a step longer than the
        // reported speed allows.
        w.fastest = std::max(w.fastest, glm::distance(s.position, w.position) / kDt);
        w.position = s.position;
        w.speed = s.speed;
        if (!onPolyline(w.corners, w.position)) w.leftThePolyline = true;
        if (s.arrived) break;
    }
    return w;
}

// Two flat legs of 4 and 3 units, then one that climbs by 0.5 and is about 5.02 long, 12.02 in
// all.
const std::vector<Vec3> kBent = {Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(4, 0, 3), Vec3(1, 0.5f, 7)};

struct LimitCase {
    const char* name;
    PathFollowLimits limits;
};

class FollowPath : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FollowPath, StaysOnTheCornersKeepsTheLimitsAndStopsAtTheStoppingDistance) {
    const PathFollowLimits& limits = GetParam().limits;
    const Walk w = walk(kBent, limits);
    // The limit is the default maxFrames of walk(); reaching it means the agent never arrived.
    ASSERT_LT(w.frames, 2000) << "arrives";
    EXPECT_FALSE(w.leftThePolyline);
    EXPECT_LE(w.fastest, limits.speed + 1e-3f);
    EXPECT_LE(w.largestSpeedJump, limits.acceleration * kDt + 1e-4f);
    // The distance is measured along the path, not straight to the goal. With a stopping distance
    // of 2.5 the walk ends about 9.52 units in, on the last leg.
    EXPECT_NEAR(remainingPathLength(w.corners, w.next, w.position), limits.stoppingDistance, 1e-3f);
    // Exactly zero on arrival, also in the cases that do not brake beforehand.
    EXPECT_EQ(w.speed, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowPath,
                         ::testing::Values(LimitCase{"Default", {3.5f, 8, 0, true}},
                                           LimitCase{"StopsShort", {3.5f, 8, 2.5f, true}},
                                           LimitCase{"NoBraking", {3.5f, 8, 0, false}},
                                           LimitCase{"NoBrakingStopsShort", {6, 20, 1, false}},
                                           LimitCase{"SlowAcceleration", {5, 1, 0, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The braking curve v = sqrt(2 a d) sampled once per frame brakes slightly harder than `a` in the last few
// frames; above 1 unit/s it stays within 6 % of it.
TEST(FollowPathBraking, BrakesAtAboutTheAccelerationAndOnlyNearTheEnd) {
    const PathFollowLimits limits{4, 6, 0, true};
    std::vector<Vec3> line = {Vec3(0), Vec3(20, 0, 0)};
    std::size_t next = 0;
    Vec3 p(0);
    float speed = 0;
    float hardestBrake = 0;
    // Negative until the first frame inside the chosen distance has been recorded, so later frames
    // cannot overwrite it.
    float speedAtBrakingDistance = -1;
    for (int i = 0; i < 1000; ++i) {
        const PathFollowStep s = followPath(line, next, p, speed, limits, kDt);
        // Leaves before measuring, so that the final drop to zero on arrival is not counted as
        // braking.
        if (s.arrived) break;
        if (s.speed > 1) hardestBrake = std::max(hardestBrake, (speed - s.speed) / kDt);
        // Braking from 4 at 6 needs 4² / (2 * 6) = 1.33 units; a little before that it is still at full speed.
        if (speedAtBrakingDistance < 0 && 20 - s.position.x < 1.45f) speedAtBrakingDistance = s.speed;
        p = s.position;
        speed = s.speed;
    }
    EXPECT_LE(hardestBrake, limits.acceleration * 1.06f);
    EXPECT_FLOAT_EQ(speedAtBrakingDistance, limits.speed);
    EXPECT_GT(hardestBrake, limits.acceleration * 0.5f) << "it did brake";
}

TEST(FollowPathEdges, AZeroStepOrZeroAccelerationLeavesTheAgentWhereItIs) {
    std::vector<Vec3> line = {Vec3(0), Vec3(5, 0, 0)};
    std::size_t next = 0;
    // With no time passing the speed of 2 has to survive, so that a paused walk goes on as fast as
    // before.
    const PathFollowStep paused = followPath(line, next, Vec3(0), 2, {3.5f, 8, 0, true}, 0);
    EXPECT_EQ(paused.position, Vec3(0));
    EXPECT_EQ(paused.speed, 2.0f);
    EXPECT_FALSE(paused.arrived);
    // From rest and without acceleration the speed stays 0, and standing still this way must not
    // be mistaken for having arrived.
    const PathFollowStep still = followPath(line, next, Vec3(0), 0, {3.5f, 0, 0, true}, kDt);
    EXPECT_EQ(still.position, Vec3(0));
    EXPECT_FALSE(still.arrived);
}

TEST(FollowPathEdges, AStoppingDistanceLongerThanThePathMeansArrivedAtOnce) {
    std::vector<Vec3> line = {Vec3(0), Vec3(1, 0, 0)};
    std::size_t next = 0;
    // Two units of stopping distance on a path of one: the agent is near enough from the start and
    // stops dead from speed 3 without moving.
    const PathFollowStep s = followPath(line, next, Vec3(0), 3, {3.5f, 8, 2, true}, kDt);
    EXPECT_TRUE(s.arrived);
    EXPECT_EQ(s.position, Vec3(0));
    EXPECT_EQ(s.speed, 0.0f);
}

TEST(RemainingPathLength, SumsFromThePositionThroughTheCornersLeft) {
    EXPECT_FLOAT_EQ(remainingPathLength(kBent, 0, Vec3(0)), 4 + 3 + 5.024938f);
    // From (4, 0, 1) it is 2 units to corner 2 and then the whole last leg; the corners already
    // passed do not count.
    EXPECT_FLOAT_EQ(remainingPathLength(kBent, 2, Vec3(4, 0, 1)), 2 + 5.024938f);
    // An index one past the last corner means that nothing is left, and so does an empty path.
    EXPECT_FLOAT_EQ(remainingPathLength(kBent, 4, Vec3(1, 0.5f, 7)), 0);
    EXPECT_FLOAT_EQ(remainingPathLength({}, 0, Vec3(1)), 0);
}

}  // namespace
