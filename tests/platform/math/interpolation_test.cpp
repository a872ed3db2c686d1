/*
 * Checks the ways a value moves toward another: lerp() by a fraction of the gap, moveTowards() by
 * a fixed distance, and slerp() along an arc. Single calls are compared with hand-worked results,
 * including fractions outside 0 to 1 and degenerate vectors. Other tests feed each result into the
 * next call, as a per-frame update does, and show the difference: repeated lerp() keeps closing a
 * share of what is left, while repeated moveTowards() lands on the target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"
#include "tests/platform/math/expect_math.h"

namespace mg {
namespace {

using testing::isFinite;
using testing::vecNear;

// Both expected results for one fraction; they differ only when t is outside 0 to 1. At t = 2 the
// x from 0 to 8 stays at 8 clamped and runs on to 16 unclamped.
struct LerpCase {
  float t;
  Vec3 clamped;
  Vec3 unclamped;
};

class VectorLerp : public ::testing::TestWithParam<LerpCase> {};

TEST_P(VectorLerp, clampsTheFractionUnlessUnclamped) {
  const Vec3 a{0.0f, 2.0f, -4.0f};
  const Vec3 b{8.0f, 2.0f, 4.0f};
  EXPECT_TRUE(vecNear(lerp(a, b, GetParam().t), GetParam().clamped, 1e-5f));
  EXPECT_TRUE(vecNear(lerpUnclamped(a, b, GetParam().t), GetParam().unclamped, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Fractions, VectorLerp,
                         ::testing::Values(LerpCase{0.0f, {0, 2, -4}, {0, 2, -4}},
                                           LerpCase{0.25f, {2, 2, -2}, {2, 2, -2}},
                                           LerpCase{1.0f, {8, 2, 4}, {8, 2, 4}},
                                           LerpCase{-1.0f, {0, 2, -4}, {-8, 2, -12}},
                                           LerpCase{2.0f, {8, 2, 4}, {16, 2, 12}}));

TEST(ScalarLerp, clampsTheFractionUnlessUnclamped) {
  EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, 0.3f), 13.0f);
  EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_FLOAT_EQ(lerp(10.0f, 20.0f, -0.5f), 10.0f);
  EXPECT_FLOAT_EQ(lerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
}

// A camera easing toward its target by Speed x 0.1 x dt of the remaining distance each frame.
TEST(LerpPerFrame, speedOneAtSixtyFpsClosesAboutNinePointFivePercentASecond) {
  const Vec3 target{100.0f, 0.0f, 0.0f};
  Vec3 position{0.0f, 0.0f, 0.0f};
  const float dt = 1.0f / 60.0f;
  for (int frame = 0; frame < 60; ++frame) position = lerp(position, target, 1.0f * 0.1f * dt);
  const float closed = position.x / 100.0f;
  // Each frame closes 1/600 of the gap, so after 60 frames (599/600)^60, about 0.905, is left and
  // 0.095 is closed.
  EXPECT_NEAR(closed, 1.0f - std::pow(1.0f - 1.0f / 600.0f, 60.0f), 1e-4f);
  EXPECT_NEAR(closed, 0.095f, 1e-3f);
  EXPECT_TRUE(vecNear(position, {position.x, 0.0f, 0.0f}, 0.0f));
}

// The gap is multiplied by 599/600 each frame, so about 0.37 of it remains after 600 frames.
TEST(LerpPerFrame, neverArrivesExactly) {
  Vec3 position{0.0f, 0.0f, 0.0f};
  const Vec3 target{1.0f, 0.0f, 0.0f};
  for (int frame = 0; frame < 600; ++frame) position = lerp(position, target, 0.1f / 60.0f);
  EXPECT_GT(distance(position, target), 0.0f);
}

struct MoveCase {
  Vec3 from;
  Vec3 to;
  float maxDelta;
  Vec3 expected;
};

class VectorMoveTowards : public ::testing::TestWithParam<MoveCase> {};

TEST_P(VectorMoveTowards, stepsStraightAtTheTargetWithoutOvershooting) {
  EXPECT_TRUE(vecNear(moveTowards(GetParam().from, GetParam().to, GetParam().maxDelta), GetParam().expected, 1e-5f));
}

// The gap (0, 3, 4) is 5 long, so a step of 2.5 goes half way. Equal endpoints give no direction
// to step in and must still return the target.
INSTANTIATE_TEST_SUITE_P(Steps, VectorMoveTowards,
                         ::testing::Values(MoveCase{{0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}},
                                           MoveCase{{0, 0, 0}, {10, 0, 0}, 20.0f, {10, 0, 0}},
                                           MoveCase{{1, 1, 1}, {1, 1, 1}, 5.0f, {1, 1, 1}},
                                           MoveCase{{0, 0, 0}, {0, 3, 4}, 2.5f, {0, 1.5f, 2.0f}},
                                           MoveCase{{0, 0, 0}, {0, 3, 4}, 0.0f, {0, 0, 0}}));

TEST(VectorMoveTowardsRepeated, landsExactlyOnTheTarget) {
  const Vec3 target{1.0f, 2.0f, 2.0f};  // 3 units away
  Vec3 position{0.0f, 0.0f, 0.0f};
  float previous = distance(position, target);
  // Four steps of 0.7 cover 2.8 of the 3 units. The distance is measured anew each time, so
  // rounding does not build up in the expected value.
  for (int step = 0; step < 4; ++step) {
    position = moveTowards(position, target, 0.7f);
    EXPECT_NEAR(distance(position, target), previous - 0.7f, 1e-5f);
    previous = distance(position, target);
  }
  // Only 0.2 is left, less than the step, and the comparison is exact: the result has to equal the
  // target without any rounding error.
  position = moveTowards(position, target, 0.7f);
  EXPECT_EQ(position, target);
}

TEST(ScalarMoveTowards, stepsWithoutOvershooting) {
  EXPECT_FLOAT_EQ(moveTowards(5.0f, 2.0f, 1.0f), 4.0f);
  EXPECT_FLOAT_EQ(moveTowards(5.0f, 2.0f, 10.0f), 2.0f);
  EXPECT_FLOAT_EQ(moveTowards(-1.0f, 1.0f, 0.5f), -0.5f);
  EXPECT_FLOAT_EQ(moveTowards(3.0f, 3.0f, 0.0f), 3.0f);
}

struct SlerpCase {
  float t;
  float expectedLength;
  float expectedDegreesFromA;
};

class VectorSlerp : public ::testing::TestWithParam<SlerpCase> {};

TEST_P(VectorSlerp, movesTheDirectionOnTheArcAndTheLengthLinearly) {
  const Vec3 a{10.0f, 0.0f, 0.0f};
  const Vec3 b{0.0f, 0.0f, 20.0f};
  const Vec3 result = slerp(a, b, GetParam().t);
  EXPECT_NEAR(magnitude(result), GetParam().expectedLength, 1e-4f);
  // The angle between two vectors does not say which way the turn went, so the checks on y and z
  // below are needed too.
  EXPECT_NEAR(angle(a, result), GetParam().expectedDegreesFromA, 1e-3f);
  EXPECT_NEAR(result.y, 0.0f, 1e-5f);  // on the great circle through a and b
  EXPECT_GE(result.z, -1e-5f);         // on the short arc
}

INSTANTIATE_TEST_SUITE_P(Fractions, VectorSlerp,
                         ::testing::Values(SlerpCase{0.0f, 10.0f, 0.0f}, SlerpCase{0.25f, 12.5f, 22.5f},
                                           SlerpCase{0.5f, 15.0f, 45.0f}, SlerpCase{0.75f, 17.5f, 67.5f},
                                           SlerpCase{1.0f, 20.0f, 90.0f}, SlerpCase{1.5f, 20.0f, 90.0f},
                                           SlerpCase{-1.0f, 10.0f, 0.0f}));

TEST(VectorSlerpDegenerate, halfwayPointsAreWorkedOutByHand) {
  EXPECT_TRUE(vecNear(slerp({10, 0, 0}, {0, 0, 20}, 0.5f), {15.0f / std::sqrt(2.0f), 0, 15.0f / std::sqrt(2.0f)}, 1e-4f));
  // Parallel vectors have no arc between them and a zero vector has no direction, so in these
  // cases only the length changes, to the mean of the two.
  EXPECT_TRUE(vecNear(slerp({0, 0, 1}, {0, 0, 3}, 0.5f), {0, 0, 2}, 1e-5f));
  EXPECT_TRUE(vecNear(slerp({0, 0, 0}, {0, 0, 4}, 0.5f), {0, 0, 2}, 1e-5f));
  EXPECT_TRUE(vecNear(slerp({0, 6, 0}, {0, 0, 0}, 0.5f), {0, 3, 0}, 1e-5f));
}

// Opposite vectors do not define a single arc, so any perpendicular is accepted. Half way the
// length is (4 + 2) / 2 = 3 and the turn is 90 degrees, which leaves z at 0.
TEST(VectorSlerpDegenerate, oppositeVectorsTurnThroughAPerpendicular) {
  const Vec3 result = slerp({0, 0, 4}, {0, 0, -2}, 0.5f);
  ASSERT_TRUE(isFinite(result));
  EXPECT_NEAR(magnitude(result), 3.0f, 1e-4f);
  EXPECT_NEAR(result.z, 0.0f, 1e-4f);
}

TEST(VectorSlerpPerFrame, approachesThroughTheArcAndSlowsDown) {
  const Vec3 target{0.0f, 0.0f, 30.0f};
  Vec3 position{20.0f, 0.0f, 0.0f};
  // Larger than any real step, so that the first frame passes the comparison.
  float previousStep = 1e9f;
  for (int frame = 0; frame < 120; ++frame) {
    const Vec3 next = slerp(position, target, 0.1f / 60.0f);
    const float step = distance(position, next);
    // The length grows toward 30 while the angle left shrinks. From 20 the length grows at most
    // half as fast, in proportion, as the angle falls, so the steps still get shorter.
    EXPECT_LT(step, previousStep);
    EXPECT_LT(distance(next, target), distance(position, target));
    previousStep = step;
    position = next;
  }
}

}  // namespace
}  // namespace mg
