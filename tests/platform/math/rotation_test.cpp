/*
 * Checks the quaternion and vector rotation helpers against turns worked out by hand. A positive
 * turn about +Y carries +Z onto +X, and the expected signs rest on that. Quaternion turns are in
 * degrees, while angleAxisRadians and the turn limit of the vector rotateTowards take radians. Two
 * fixtures hold a shared pose or target, and two parameterised suites run tables of cases through
 * a single body. Tolerances vary with the rounding a case gathers, and a tolerance of zero marks a
 * result that must be exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/mathf.h"
#include "tests/platform/math/expect_math.h"

namespace mg {
namespace {

using testing::isFinite;
using testing::sameRotation;
using testing::vecNear;

TEST(AngleAxis, normalisesTheAxisAndTreatsAZeroAxisAsNoTurn) {
  EXPECT_TRUE(vecNear(angleAxis(90.0f, {0.0f, 5.0f, 0.0f}) * kWorldForward, {1, 0, 0}, 1e-6f));
  // A zero axis has no direction to normalise, so the result must be exactly the identity instead
  // of NaN from a division by zero length.
  EXPECT_TRUE(sameRotation(angleAxis(90.0f, Vec3(0.0f)), identityRotation(), 0.0f));
  EXPECT_TRUE(vecNear(angleAxisRadians(kPi / 2.0f, kWorldUp) * kWorldForward, {1, 0, 0}, 1e-6f));
}

// A camera orbiting a target the way the level-start cutscene does: Speed x 10 x dt degrees a frame.
class OrbitingCamera : public ::testing::Test {
 protected:
  const Vec3 target{5.0f, 1.0f, 5.0f};
  Vec3 position = target + Vec3(0.0f, 2.0f, -10.0f);
  // Members initialise in declaration order, so target and position must stay declared above
  // rotation, which is computed from both.
  Quat rotation = lookRotation(target - position);

  void orbit(float speed, int frames, float dt) {
    // rotateAround updates position and rotation in place, so each frame starts from the last
    // one's result and rounding errors add up over the run.
    for (int i = 0; i < frames; ++i) rotateAround(position, rotation, target, kWorldUp, speed * 10.0f * dt);
  }
};

TEST_F(OrbitingCamera, speedThreeTurnsThirtyDegreesInOneSecond) {
  const Quat start = rotation;
  // Each frame turns 3 x 10 / 60 = 0.5 degrees, so 60 frames make 30 degrees.
  orbit(3.0f, 60, 1.0f / 60.0f);
  // (0, 2, -10) turned 30 degrees about +Y: x = -10 sin 30, z = -10 cos 30.
  EXPECT_TRUE(vecNear(position, target + Vec3(-5.0f, 2.0f, -8.660254f), 1e-3f));
  EXPECT_NEAR(angle(start, rotation), 30.0f, 1e-2f);
  // The camera is pitched down at the target, but a turn about world up changes only its yaw, so
  // the yaw difference equals the whole turn. deltaAngle keeps the comparison valid if the yaw
  // wraps past 360.
  EXPECT_NEAR(deltaAngle(eulerAngles(start).y, eulerAngles(rotation).y), 30.0f, 1e-2f);
}

TEST_F(OrbitingCamera, keepsFacingTheTargetAndItsDistance) {
  const float startDistance = distance(position, target);
  const Vec3 startUp = up(rotation);
  // 240 frames of 0.5 degrees make 120 degrees, enough steps for drift in distance or aim to show.
  orbit(3.0f, 240, 1.0f / 60.0f);
  EXPECT_NEAR(distance(position, target), startDistance, 1e-3f);
  EXPECT_TRUE(vecNear(forward(rotation), normalized(target - position), 1e-4f));
  // A turn about +Y leaves the y part of any direction unchanged, so a change here would mean the
  // camera had tilted or rolled.
  EXPECT_NEAR(up(rotation).y, startUp.y, 1e-4f);
}

TEST(RotateAround, aZeroAxisLeavesThePoseAlone) {
  Vec3 position{1.0f, 2.0f, 3.0f};
  Quat rotation = quatFromEuler(10.0f, 20.0f, 30.0f);
  const Quat before = rotation;
  // The pivot is the origin and the position is away from it, so a 45 degree turn about any
  // fallback axis, such as world up, would visibly move the pose.
  rotateAround(position, rotation, Vec3(0.0f), Vec3(0.0f), 45.0f);
  EXPECT_TRUE(vecNear(position, {1.0f, 2.0f, 3.0f}, 0.0f));
  EXPECT_TRUE(sameRotation(rotation, before, 1e-4f));
}

// The name becomes part of the generated test name, so it must be unique in its suite and hold
// only letters, digits and underscores.
struct TurnCase {
  const char* name;
  bool aboutOwnAxis;
  Vec3 expectedForward;
};

class TurnOfARolledObject : public ::testing::TestWithParam<TurnCase> {};

// Rolled 90 degrees its own up is world -X, so a turn about "up" differs between the two frames.
TEST_P(TurnOfARolledObject, turnsAboutTheRequestedFrame) {
  const Quat rolled = quatFromEuler(0.0f, 0.0f, 90.0f);
  // About its own up, world -X, forward +Z swings to +Y. About world up the same 90 degrees takes
  // +Z to +X, because the roll left forward on +Z.
  const Quat turned = GetParam().aboutOwnAxis ? rotateLocal(rolled, kWorldUp, 90.0f)
                                              : rotateWorld(rolled, kWorldUp, 90.0f);
  EXPECT_TRUE(vecNear(forward(turned), GetParam().expectedForward, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Frames, TurnOfARolledObject,
                         ::testing::Values(TurnCase{"ownAxis", true, {0, 1, 0}},
                                           TurnCase{"worldAxis", false, {1, 0, 0}}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST(QuaternionAngle, measuresTheShortestTurn) {
  EXPECT_NEAR(angle(identityRotation(), quatFromEuler(0, 90, 0)), 90.0f, 1e-3f);
  // A yaw of 270 degrees is the same orientation as -90, so the shortest turn is 90.
  EXPECT_NEAR(angle(identityRotation(), quatFromEuler(0, 270, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(angle(quatFromEuler(0, 10, 0), quatFromEuler(0, -10, 0)), 20.0f, 1e-3f);
  const Quat q = quatFromEuler(20, 30, 40);
  // q and -q stand for the same orientation, so their dot product of -1 must count as no turn, not
  // as 360 degrees.
  EXPECT_NEAR(angle(q, -q), 0.0f, 1e-3f);
  EXPECT_NEAR(angle(q, q), 0.0f, 1e-3f);
}

TEST(QuaternionSlerp, clampsItsFractionAndTakesTheShortWay) {
  const Quat from = identityRotation();
  const Quat to = quatFromEuler(0, 90, 0);
  EXPECT_TRUE(sameRotation(slerp(from, to, 0.5f), quatFromEuler(0, 45, 0), 1e-3f));
  EXPECT_TRUE(sameRotation(slerp(from, to, 2.0f), to, 1e-3f));
  EXPECT_TRUE(sameRotation(slerp(from, to, -1.0f), from, 1e-3f));
  // Negating to keeps its orientation but makes the dot product with from negative. Without a sign
  // flip the blend would go the long way round and miss yaw 45.
  EXPECT_TRUE(sameRotation(slerp(from, -to, 0.5f), quatFromEuler(0, 45, 0), 1e-3f));
  // Without the clamp a fraction of 2 carries on past the end: twice 90 degrees is 180.
  EXPECT_TRUE(sameRotation(slerpUnclamped(from, to, 2.0f), quatFromEuler(0, 180, 0), 1e-3f));
}

TEST(QuaternionRotateTowards, turnsByAtMostTheStepAndLandsExactly) {
  const Quat target = quatFromEuler(0.0f, 90.0f, 0.0f);
  Quat current = identityRotation();
  // Eight steps of 10 degrees leave 10 of the 90, so each step here is a full one. The ninth,
  // after the loop, lands on the target.
  for (int step = 1; step <= 8; ++step) {
    const Quat next = rotateTowards(current, target, 10.0f);
    EXPECT_NEAR(angle(current, next), 10.0f, 1e-2f) << "step " << step;
    EXPECT_NEAR(angle(next, target), 90.0f - 10.0f * static_cast<float>(step), 1e-2f) << "step " << step;
    current = next;
  }
  current = rotateTowards(current, target, 10.0f);
  EXPECT_TRUE(sameRotation(current, target, 1e-3f));
  // A call made at the target must stay there, and the 500 degree step after it must stop at the
  // target too.
  EXPECT_TRUE(sameRotation(rotateTowards(current, target, 10.0f), target, 1e-3f));
  EXPECT_TRUE(sameRotation(rotateTowards(identityRotation(), target, 500.0f), target, 1e-4f));
}

struct LookCase {
  const char* name;
  Vec3 forward;
  Vec3 up;
};

class LookRotationDegenerate : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotationDegenerate, givesAUnitRotationAlongTheForward) {
  const Quat q = lookRotation(GetParam().forward, GetParam().up);
  // Stops the case here, since the checks below say nothing useful about a NaN rotation.
  ASSERT_TRUE(isFinite(q));
  EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  const Vec3 direction = normalized(GetParam().forward);
  // normalized returns zero for a zero vector, and lookRotation is then expected to fall back to
  // world forward. Taking the choice from normalized means both functions must agree on when a
  // vector such as tinyForward counts as zero.
  const Vec3 expected = direction == Vec3(0.0f) ? kWorldForward : direction;
  EXPECT_TRUE(vecNear(forward(q), expected, 1e-5f));
}

// Forward along or against up makes their cross product zero, so no right axis can come from it
// and lookRotation needs another way to choose one.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LookRotationDegenerate,
    ::testing::Values(LookCase{"zeroForward", {0, 0, 0}, {0, 1, 0}}, LookCase{"zeroBoth", {0, 0, 0}, {0, 0, 0}},
                      LookCase{"forwardAlongUp", {0, 1, 0}, {0, 1, 0}},
                      LookCase{"forwardAgainstUp", {0, -5, 0}, {0, 1, 0}},
                      LookCase{"zeroUp", {1, 0, 1}, {0, 0, 0}}, LookCase{"backAlongZUp", {0, 0, -1}, {0, 0, 1}},
                      LookCase{"tinyForward", {1e-9f, 0, 0}, {0, 1, 0}},
                      LookCase{"ordinary", {3, -1, 2}, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST(LookRotation, keepsUpOnTheUpSideAndRightLevel) {
  const Quat q = lookRotation({1.0f, 1.0f, 0.0f});
  EXPECT_TRUE(vecNear(forward(q), normalized({1.0f, 1.0f, 0.0f}), 1e-5f));
  EXPECT_GT(up(q).y, 0.0f);
  EXPECT_NEAR(dot(up(q), forward(q)), 0.0f, 1e-5f);
  EXPECT_NEAR(right(q).y, 0.0f, 1e-5f);
  EXPECT_TRUE(sameRotation(lookRotation({1.0f, 0.0f, 0.0f}), quatFromEuler(0, 90, 0), 1e-3f));
  EXPECT_TRUE(sameRotation(lookRotation(kWorldForward), identityRotation(), 1e-4f));
}

TEST(LookRotation, straightUpIsAPitchOfMinusNinety) {
  // Looking straight up leaves the heading open; this pins it to yaw 0 and roll 0.
  EXPECT_TRUE(sameRotation(lookRotation(kWorldUp), quatFromEuler(-90.0f, 0.0f, 0.0f), 1e-3f));
}

TEST(FromToRotation, turnsOneDirectionOntoAnother) {
  const Vec3 from{1.0f, 2.0f, 3.0f};
  // The targets include the exact opposite (-1, -2, -3) and a parallel vector of another length
  // (2, 4, 6). For opposites any perpendicular axis will do, so only where the direction lands is
  // checked, not the rotation itself.
  for (const Vec3 to : {Vec3(0, 0, 1), Vec3(-1, -2, -3), Vec3(2, 4, 6), Vec3(-4, 1, 0)}) {
    const Quat q = fromToRotation(from, to);
    ASSERT_TRUE(isFinite(q));
    EXPECT_TRUE(vecNear(q * normalized(from), normalized(to), 1e-5f));
  }
  EXPECT_TRUE(sameRotation(fromToRotation(Vec3(0.0f), kWorldUp), identityRotation(), 0.0f));
}

class VectorRotateTowards : public ::testing::Test {
 protected:
  const Vec3 target{10.0f, 0.0f, 0.0f};
};

TEST_F(VectorRotateTowards, boundsTheTurnAndTheLengthChange) {
  const Vec3 current{0.0f, 0.0f, 5.0f};
  // The vectors are 90 degrees apart, so the limit of 0.1 rad, about 5.73 degrees, binds. The
  // length moves from 5 toward 10 by at most 1, giving 6.
  const Vec3 next = rotateTowards(current, target, 0.1f, 1.0f);
  EXPECT_NEAR(angle(current, next), 0.1f * kRadToDeg, 1e-3f);
  EXPECT_NEAR(magnitude(next), 6.0f, 1e-5f);
  EXPECT_NEAR(next.y, 0.0f, 1e-6f);  // stays in the plane of the two vectors
  EXPECT_GT(next.x, 0.0f);
}

TEST_F(VectorRotateTowards, reachesTheTargetWithoutOvershooting) {
  Vec3 current{0.0f, 0.0f, 5.0f};
  float previousAngle = angle(current, target);
  // The length reaches 10 after five steps and must then hold, while the angle keeps shrinking: 15
  // steps turn 1.5 of 1.571 rad.
  for (int step = 0; step < 15; ++step) {
    current = rotateTowards(current, target, 0.1f, 1.0f);
    const float remaining = angle(current, target);
    EXPECT_LT(remaining, previousAngle);
    EXPECT_LE(magnitude(current), 10.0f + 1e-5f);
    previousAngle = remaining;
  }
  // 90 degrees take 15.7 steps of 0.1 rad; the 16th lands on the target.
  EXPECT_GT(angle(current, target), 0.0f);
  current = rotateTowards(current, target, 0.1f, 1.0f);
  EXPECT_TRUE(vecNear(current, target, 1e-4f));
}

TEST_F(VectorRotateTowards, oppositeAndZeroVectorsStayFinite) {
  // Opposite vectors span no single plane, so only the size of the turn, 0.5 rad or about 28.6
  // degrees, and the unchanged length are checked.
  const Vec3 turned = rotateTowards(-target, target, 0.5f, 0.0f);
  ASSERT_TRUE(isFinite(turned));
  EXPECT_NEAR(angle(-target, turned), 0.5f * kRadToDeg, 1e-3f);
  EXPECT_NEAR(magnitude(turned), 10.0f, 1e-4f);
  // A zero vector has no direction to turn, so the result takes the target's direction at once and
  // only its length is limited, growing from 0 to 4.
  EXPECT_TRUE(vecNear(rotateTowards(Vec3(0.0f), target, 0.5f, 4.0f), {4.0f, 0.0f, 0.0f}, 1e-5f));
}

TEST_F(VectorRotateTowards, aWatcherTurnsFifteenRadiansPerSecondAtMost) {
  const float dt = 1.0f / 60.0f;
  const Vec3 facing = kWorldForward;
  // The turn limit is 15 / 60 = 0.25 rad, about 14.3 degrees. A length change of 0 keeps the unit
  // length although the target is 10 long.
  const Vec3 next = rotateTowards(facing, target, 15.0f * dt, 0.0f);
  EXPECT_NEAR(angle(facing, next), 15.0f * dt * kRadToDeg, 1e-3f);
  EXPECT_TRUE(sameRotation(lookRotation(next), quatFromEuler(0.0f, 15.0f * dt * kRadToDeg, 0.0f), 1e-3f));
}

}  // namespace
}  // namespace mg
