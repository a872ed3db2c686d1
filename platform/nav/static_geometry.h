#pragma once
// Finding the static colliders of the active level, and a cheap signature of that set that tells whether the
// navigation mesh must change: a level root switched on or off, a static collider added, removed or moved.
#include "platform/nav/nav_geometry.h"

#include <cstdint>
#include <functional>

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

GeometrySignature scanNavigationGeometry(const World& world);

// Mixes a 64-bit value into an order-free hash (the sum of the mixed values of its members).
std::uint64_t mixBits(std::uint64_t value);

}  // namespace mg
