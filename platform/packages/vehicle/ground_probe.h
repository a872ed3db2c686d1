#pragma once
// The wheels' ground query: the nearest solid collider between two points, by the physics world's ray cast.
#include "platform/packages/vehicle/raycast_chassis.h"
#include "platform/physics/physics_system.h"

#include <optional>

namespace mg {

// The nearest ground between `from` and `to` (as a fraction of the way), or none.
std::optional<GroundHit> probeGround(PhysicsSystem& physics, Vec3 from, Vec3 to, const QueryFilter& filter);

}  // namespace mg
