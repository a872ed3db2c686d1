/*
 * Nests and un-nests position, rotation and scale transforms. compose() and relative() send the
 * child position through the point functions and combine rotation and scale separately, so the
 * order of steps in transformPoint() governs both.
 */
#include "platform/math/pose.h"

#include "platform/math/mathf.h"

namespace mg {
namespace {

float divideOrZero(float numerator, float denominator) {
  return denominator == 0.0f ? 0.0f : numerator / denominator;
}

Vec3 divideOrZero(Vec3 numerator, Vec3 denominator) {
  return {divideOrZero(numerator.x, denominator.x), divideOrZero(numerator.y, denominator.y),
          divideOrZero(numerator.z, denominator.z)};
}

}  // namespace

Pose compose(const Pose& parent, const Pose& local) {
  return Pose{transformPoint(parent, local.position), glm::normalize(parent.rotation * local.rotation),
              parent.scale * local.scale};
}

Pose relative(const Pose& parent, const Pose& world) {
  return Pose{inverseTransformPoint(parent, world.position),
              glm::normalize(glm::inverse(parent.rotation) * world.rotation),
              divideOrZero(world.scale, parent.scale)};
}

Vec3 transformPoint(const Pose& pose, Vec3 localPoint) {
  return pose.position + pose.rotation * (pose.scale * localPoint);
}

Vec3 inverseTransformPoint(const Pose& pose, Vec3 worldPoint) {
  // Undoes transformPoint() in reverse order: translation, rotation, then scale. An axis with zero
  // scale has lost its coordinate and yields 0.
  return divideOrZero(glm::inverse(pose.rotation) * (worldPoint - pose.position), pose.scale);
}

Vec3 transformDirection(const Pose& pose, Vec3 localDirection) { return pose.rotation * localDirection; }

Vec3 inverseTransformDirection(const Pose& pose, Vec3 worldDirection) {
  return glm::inverse(pose.rotation) * worldDirection;
}

Mat4 toMatrix(const Pose& pose) {
  Mat4 m = glm::mat4_cast(pose.rotation);
  // Scaling the columns equals multiplying by the scale matrix on the right, so scale acts before
  // rotation, as in transformPoint().
  m[0] *= pose.scale.x;
  m[1] *= pose.scale.y;
  m[2] *= pose.scale.z;
  m[3] = Vec4(pose.position, 1.0f);
  return m;
}

}  // namespace mg
