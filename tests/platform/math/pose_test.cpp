/*
 * Checks that a pose (position, rotation and scale) combines with a parent and can be taken apart
 * again. compose() takes a local pose out to the world and relative() brings it back; the
 * parameterised tests run both directions, and the point and direction helpers, against the same
 * set of parents. Points also go through toMatrix(), which ties the matrix to the pose functions.
 * A parent with a zero scale is tested apart, because it cannot be undone.
 */
#include <gtest/gtest.h>

#include "platform/math/mathf.h"
#include "platform/math/pose.h"
#include "tests/platform/math/expect_math.h"

namespace mg {
namespace {

using testing::isFinite;
using testing::sameRotation;
using testing::vecNear;

TEST(Compose, placesAChildInItsParentsFrame) {
  const Pose parent{{1, 2, 3}, quatFromEuler(0, 90, 0), {2, 2, 2}};
  const Pose local{{1, 0, 0}, quatFromEuler(30, 0, 0), {1, 3, 1}};
  const Pose world = compose(parent, local);
  // Local +X scaled by 2 then yawed 90 degrees points along world -Z.
  EXPECT_TRUE(vecNear(world.position, {1, 2, 1}, 1e-5f));
  // The parent's yaw is applied after the child's pitch, the same order quatFromEuler() uses, so
  // the product equals a single call with both angles.
  EXPECT_TRUE(sameRotation(world.rotation, quatFromEuler(30, 90, 0), 1e-3f));
  EXPECT_TRUE(vecNear(world.scale, {2, 6, 2}, 1e-6f));
}

struct ParentCase {
  const char* name;
  Pose parent;
};

class PoseRoundTrip : public ::testing::TestWithParam<ParentCase> {
 protected:
  const Pose local{{0.5f, -2.0f, 4.0f}, quatFromEuler(-20.0f, 75.0f, 10.0f), {1.5f, 1.0f, 0.5f}};
};

TEST_P(PoseRoundTrip, relativeUndoesCompose) {
  const Pose& parent = GetParam().parent;
  const Pose back = relative(parent, compose(parent, local));
  EXPECT_TRUE(vecNear(back.position, local.position, 1e-4f));
  EXPECT_TRUE(sameRotation(back.rotation, local.rotation, 1e-3f));
  EXPECT_TRUE(vecNear(back.scale, local.scale, 1e-5f));
}

// Needs parents without a zero scale: relative() gives 0 on such an axis and the world value would
// be lost.
TEST_P(PoseRoundTrip, composeUndoesRelative) {
  const Pose& parent = GetParam().parent;
  const Pose world{{7.0f, 1.0f, -3.0f}, quatFromEuler(5.0f, 200.0f, -40.0f), {2.0f, 2.0f, 2.0f}};
  const Pose back = compose(parent, relative(parent, world));
  EXPECT_TRUE(vecNear(back.position, world.position, 1e-4f));
  EXPECT_TRUE(sameRotation(back.rotation, world.rotation, 1e-3f));
  EXPECT_TRUE(vecNear(back.scale, world.scale, 1e-5f));
}

TEST_P(PoseRoundTrip, pointsGoOutAndBackThroughTheParent) {
  const Pose& parent = GetParam().parent;
  const Vec3 point{3.0f, -1.0f, 2.0f};
  EXPECT_TRUE(vecNear(inverseTransformPoint(parent, transformPoint(parent, point)), point, 1e-4f));
  // A point moves just as the position of a child pose placed there.
  EXPECT_TRUE(vecNear(transformPoint(parent, point), compose(parent, Pose{point}).position, 1e-5f));
  // The fourth component of 1 makes the matrix apply its translation.
  const Vec4 viaMatrix = toMatrix(parent) * Vec4(point, 1.0f);
  EXPECT_TRUE(vecNear(Vec3(viaMatrix), transformPoint(parent, point), 1e-4f));
}

TEST_P(PoseRoundTrip, directionsIgnoreScaleAndTranslation) {
  const Pose& parent = GetParam().parent;
  // Of length 1, so any scaling shows: the uneven parent's scale would turn it into (0, 0.3, 2.4).
  const Vec3 direction{0.0f, 0.6f, 0.8f};
  const Vec3 world = transformDirection(parent, direction);
  EXPECT_NEAR(magnitude(world), 1.0f, 1e-5f);
  EXPECT_TRUE(vecNear(world, parent.rotation * direction, 1e-6f));
  EXPECT_TRUE(vecNear(inverseTransformDirection(parent, world), direction, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(
    Parents, PoseRoundTrip,
    ::testing::Values(ParentCase{"identity", Pose{}}, ParentCase{"translated", Pose{{5, -3, 2}}},
                      ParentCase{"rotated", Pose{{0, 0, 0}, quatFromEuler(10, 20, 30)}},
                      ParentCase{"scaledUnevenly", Pose{{0, 0, 0}, glm::identity<Quat>(), {2.0f, 0.5f, 3.0f}}},
                      ParentCase{"everything", Pose{{1, 2, 3}, quatFromEuler(-35, 120, 15), {2.0f, 0.5f, 3.0f}}}),
    [](const ::testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });

// The offset (2, 3, 4), turned back by 45 degrees, has an x of about -1.41, so dividing by the
// zero scale would give infinity. Both the position and the scale are expected to be 0 on that
// axis.
TEST(Relative, aZeroParentScaleGivesFiniteValues) {
  const Pose parent{{1, 1, 1}, quatFromEuler(0, 45, 0), {0.0f, 1.0f, 1.0f}};
  const Pose local = relative(parent, Pose{{3, 4, 5}});
  EXPECT_TRUE(isFinite(local.position));
  EXPECT_TRUE(isFinite(local.scale));
  EXPECT_EQ(local.position.x, 0.0f);
  EXPECT_EQ(local.scale.x, 0.0f);
}

TEST(Pose, defaultsToTheIdentityTransform) {
  const Pose pose;
  // With no tolerance, the default scale has to be exactly 1 and the default rotation must not
  // move the point at all.
  EXPECT_TRUE(vecNear(transformPoint(pose, {1, 2, 3}), {1, 2, 3}, 0.0f));
}

}  // namespace
}  // namespace mg
