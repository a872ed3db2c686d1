#pragma once
// Finding the static colliders of the active level, and a cheap signature of that set that tells whether the
// navigation mesh must change: a level root switched on or off, a static collider added, removed or moved.
#include "platform/nav/nav_geometry.h"

#include "platform/math/pose.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mg {

class Collider;
class World;

struct GeometrySignature {
    std::size_t colliders = 0;
    std::uint64_t serialSum = 0;  // handle serials are never reused, so they name the exact colliders
    std::uint64_t shapeHash = 0;  // order-free mix of each collider's serial, shape and world bounds
    std::uint64_t extras = 0;     // mix of the ids of triangle sets added from code

    bool empty() const { return colliders == 0 && extras == 0; }
    friend bool operator==(const GeometrySignature&, const GeometrySignature&) = default;
};

// Visits, in hierarchy order, every collider of an active object that feeds the navigation mesh (static, solid,
// enabled). Inactive subtrees are skipped whole, so the many inactive level roots cost nothing.
void forEachNavigationCollider(const World& world, const std::function<void(const Collider&)>& visit);

// Remembers each scanned collider's world bounds with every input they were computed from (the object's world
// pose, the shape and its sizes, a mesh's vertices), compared bit for bit: a collider that did not change gets
// the very bounds it had, without transforming its corners or vertices again.
class ColliderBoundsMemo {
public:
    Aabb boundsOf(const Collider& collider);
    // Drops what was remembered of colliders not met since the last call.
    void endScan();
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t serial = 0;
        Pose pose;
        Vec3 center{}, size{};
        float radius = 0, height = 0;
        int shape = 0;
        bool upright = false;
        std::vector<Vec3> meshVertices;
        Aabb bounds;
        std::uint64_t scan = 0;
    };
    std::vector<Entry> entries_;  // by serial
    std::uint64_t scan_ = 1;
};

GeometrySignature scanNavigationGeometry(const World& world);
// The same signature, taking unchanged colliders' bounds from `memo`.
GeometrySignature scanNavigationGeometry(const World& world, ColliderBoundsMemo& memo);

// Mixes a 64-bit value into an order-free hash (the sum of the mixed values of its members).
std::uint64_t mixBits(std::uint64_t value);

}  // namespace mg
