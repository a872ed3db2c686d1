/*
 * Casts a ray along the segment between two points and gives the hit distance as a fraction of its
 * length.
 */
#include "platform/packages/vehicle/ground_probe.h"

#include "platform/math/mathf.h"

namespace mg {

std::optional<GroundHit> probeGround(PhysicsSystem& physics, Vec3 from, Vec3 to, const QueryFilter& filter) {
    const Vec3 span = to - from;
    const float length = magnitude(span);
    // Equal points have no direction; a NaN length also ends here.
    if (!(length > 0)) return std::nullopt;
    RaycastHit hit;
    if (!physics.raycast(from, span / length, length, hit, filter)) return std::nullopt;
    return GroundHit{hit.distance / length, hit.point, hit.normal};
}

}  // namespace mg
