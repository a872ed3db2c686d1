#pragma once
// Ray casts against the colliders of a world's physics system.
//
// - A ray does not hit a collider whose shape contains the ray's origin (a probe cast from inside the player's
//   own capsule does not report the capsule).
// - Trigger volumes are ignored unless the query asks for them (QueryTriggers::Collide).
// - Only colliders whose object's layer is in the mask count; objects on layers outside 0..31 are never hit.
// - Transform changes made since the last physics step are taken into account before the ray is cast.
// - A world without an installed physics system reports no hits (and logs that once).
#include "platform/core/ref.h"
#include "platform/math/types.h"
#include "platform/physics/layer_mask.h"

#include <limits>
#include <vector>

namespace mg {

class World;
class GameObject;
class Collider;

enum class QueryTriggers { Ignore = 0, Collide = 1 };

struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;  // the collider's object
    float distance = 0;          // from the ray origin to `point`
    Vec3 point{};
    Vec3 normal{};               // surface normal at `point`, facing the ray
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// The nearest hit along `direction` (need not be normalised) within `maxDistance`. An infinite distance reaches
// kMaxRayDistance. A zero or non-finite direction, or a non-finite origin, is refused with a log line.
bool raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             LayerMask mask = LayerMask::all(), QueryTriggers triggers = QueryTriggers::Ignore);
// Every collider along the ray (one hit each, the nearest on that collider), nearest first.
std::vector<RaycastHit> raycastAll(World& world, Vec3 origin, Vec3 direction, float maxDistance,
                                   LayerMask mask = LayerMask::all(), QueryTriggers triggers = QueryTriggers::Ignore);

// How far an "infinite" ray reaches, in world units.
inline constexpr float kMaxRayDistance = 100000.0f;

}  // namespace mg
