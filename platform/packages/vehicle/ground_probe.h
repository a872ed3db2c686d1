#pragma once
// The wheels' ground query: the physics world's ray cast, with the hit on a box or sphere collider measured
// again exactly against that shape. The physics ray cast measures convex shapes by a convex cast whose error
// grows with the shape (a few millimetres on a 100-unit box, half a unit on a 2000-unit floor), which would make
// a car on a large ground box hover and jitter. Other shapes keep the physics world's answer.
#include "platform/math/pose.h"
#include "platform/packages/vehicle/raycast_chassis.h"
#include "platform/physics/physics_system.h"

#include <optional>

namespace mg {

// Distance along a unit `direction` from `origin` to the surface of a box (centre and rotation in `box`, half
// extents `half`); none when the ray misses it or starts inside it.
std::optional<float> rayBoxDistance(Vec3 origin, Vec3 direction, const Pose& box, Vec3 half, Vec3* normal = nullptr);
std::optional<float> raySphereDistance(Vec3 origin, Vec3 direction, Vec3 center, float radius);

// The nearest ground between `from` and `to` as the physics world's ray cast finds it, refined as above.
std::optional<GroundHit> probeGround(PhysicsSystem& physics, Vec3 from, Vec3 to, const QueryFilter& filter);

}  // namespace mg
