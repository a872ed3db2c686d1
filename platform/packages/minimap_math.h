#pragma once
// The pure part of the minimap: where a world point appears on a round map centred on the player.
#include "platform/math/types.h"

namespace mg {

struct MapPoint {
    Vec2 position{0.0f, 0.0f};  // -1..1 across the map's radius, +x right, +y up (ahead)
    bool pinned = false;        // beyond the map's radius: held on its rim
};

// `headingDegrees` is the yaw the map turns with (0: north = +Z up the map). Points farther than `worldRadius`
// on the ground plane are pinned to the rim in their direction; a radius of 0 or less pins every point but the
// centre itself.
MapPoint mapPoint(Vec3 centre, float headingDegrees, Vec3 target, float worldRadius);

}  // namespace mg
