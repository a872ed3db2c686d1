/*
 * Checks mapPoint, which places a world position on a round map: height is ignored, the offset
 * from the centre is turned by the heading and divided by the radius, and points beyond the radius
 * are pulled to the rim and marked as pinned.
 */
#include "platform/packages/minimap_math.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

struct MapCase {
    const char* name;
    Vec3 centre;
    float heading;
    Vec3 target;
    float radius;
    Vec2 expected;
    bool pinned;
};

TEST(MinimapPoint, PlacesWorldPointsAroundThePlayerAndPinsFarOnesToTheRim) {
    // In the result x is right and y is ahead. Facing east, a target 10 units east on a radius of
    // 20 lies 10 / 20 = 0.5 ahead. A point exactly at the radius is not pinned yet. With radius 0
    // only the direction is left: (3, 4) has length 5 and gives (0.6, 0.8).
    const MapCase cases[] = {
        {"ahead facing north", {0, 0, 0}, 0, {0, 5, 10}, 20, {0, 0.5f}, false},
        {"east facing north", {0, 0, 0}, 0, {10, 0, 0}, 20, {0.5f, 0}, false},
        {"ahead facing east", {0, 0, 0}, 90, {10, 0, 0}, 20, {0, 0.5f}, false},
        {"north is on the left facing east", {0, 0, 0}, 90, {0, 0, 10}, 20, {-0.5f, 0}, false},
        {"behind facing south", {0, 0, 0}, 180, {0, 0, 10}, 20, {0, -0.5f}, false},
        {"relative to the centre", {100, 0, 100}, 0, {90, 0, 100}, 20, {-0.5f, 0}, false},
        {"far point on the rim", {0, 0, 0}, 0, {0, 0, -300}, 20, {0, -1}, true},
        {"exactly at the radius", {0, 0, 0}, 0, {20, 0, 0}, 20, {1, 0}, false},
        {"no radius", {0, 0, 0}, 0, {3, 0, 4}, 0, {0.6f, 0.8f}, true},
        {"on the player", {1, 2, 3}, 45, {1, 9, 3}, 20, {0, 0}, false},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MapPoint p = mapPoint(c.centre, c.heading, c.target, c.radius);
        EXPECT_NEAR(p.position.x, c.expected.x, 1e-5);
        EXPECT_NEAR(p.position.y, c.expected.y, 1e-5);
        EXPECT_EQ(p.pinned, c.pinned);
    }
}

}  // namespace
