#pragma once
// A transform as position, rotation and scale, and how poses nest.
//
// A local pose is expressed in its parent's frame: world = parent.position + parent.rotation *
// (parent.scale * local.position). Scale composes per axis; like any TRS transform this cannot represent
// the shear a non-uniform parent scale puts on a rotated child, so the world scale is the per-axis product.

#include "platform/math/types.h"

namespace mg {

struct Pose {
  Vec3 position{0.0f, 0.0f, 0.0f};
  Quat rotation = glm::identity<Quat>();
  Vec3 scale{1.0f, 1.0f, 1.0f};
};

// World pose of a child whose pose relative to parent is local.
Pose compose(const Pose& parent, const Pose& local);
// Pose relative to parent of a child whose world pose is world; inverse of compose.
// A zero parent scale on an axis maps that axis to 0 instead of dividing by zero.
Pose relative(const Pose& parent, const Pose& world);

// Local point -> world point (scale, rotation and translation).
Vec3 transformPoint(const Pose& pose, Vec3 localPoint);
Vec3 inverseTransformPoint(const Pose& pose, Vec3 worldPoint);
// Local direction -> world direction (rotation only; length is kept).
Vec3 transformDirection(const Pose& pose, Vec3 localDirection);
Vec3 inverseTransformDirection(const Pose& pose, Vec3 worldDirection);

// Column-major matrix applying scale, then rotation, then translation.
Mat4 toMatrix(const Pose& pose);

}  // namespace mg
