#include "platform/packages/minimap_math.h"

#include "platform/math/mathf.h"

#include <cmath>

namespace mg {

MapPoint mapPoint(Vec3 centre, float headingDegrees, Vec3 target, float worldRadius) {
    // Ground-plane offset, turned by minus the heading so that the heading points up the map.
    const float dx = target.x - centre.x;
    const float dz = target.z - centre.z;
    const float radians = headingDegrees * kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec2 turned(dx * c - dz * s, dx * s + dz * c);
    MapPoint p;
    const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y);
    if (length == 0) return p;
    if (!(worldRadius > 0) || length > worldRadius) {
        p.position = turned / length;
        p.pinned = true;
        return p;
    }
    p.position = turned / worldRadius;
    return p;
}

}  // namespace mg
