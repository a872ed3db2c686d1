/*
 * Condenses the navigation colliders of a world into a signature that can be compared from one
 * scan to the next. Both public scans share one routine and differ in where bounds come from:
 * computed anew, or taken from a memo. The colliders come from the physics system when the world
 * has one, otherwise from a walk of the object tree. With a memo, every collider is looked up
 * first and endScan then closes the round, dropping the entries it did not touch.
 */
#include "platform/nav/static_geometry.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cstring>

namespace mg {

namespace {

// Takes the bit pattern, not the numeric value, so 0.0f and -0.0f hash differently.
std::uint64_t bitsOf(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::uint64_t colliderHash(const Collider& c, const Aabb& b) {
    std::uint64_t h = mixBits(c.handleId().serial ^ (static_cast<std::uint64_t>(c.shape) << 56));
    // Each bound is mixed into the hash so far, so position counts: swapping min.x and min.y
    // changes the result.
    for (float f : {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z}) h = mixBits(h ^ bitsOf(f));
    return h;
}

template <typename T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

GeometrySignature scan(const World& world, const std::function<Aabb(const Collider&)>& bounds) {
    GeometrySignature s;
    const auto add = [&](const Collider& c) {
        ++s.colliders;
        s.serialSum += c.handleId().serial;
        s.shapeHash += colliderHash(c, bounds(c));
    };
    // The physics world already lists the enabled colliders of active objects: checking them costs far less
    // than walking every object of the level each frame. The signature is a sum, so their order does not matter.
    if (const PhysicsSystem* physics = world.system<PhysicsSystem>()) {
        physics->forEachCollider([&](const Collider& c) {
            // The same filter as in forEachNavigationCollider, so both sources count the same kind
            // of collider.
            if (!c.isDestroyRequested() && isNavigationGeometry(c)) add(c);
        });
        return s;
    }
    forEachNavigationCollider(world, add);
    return s;
}

}  // namespace

Aabb ColliderBoundsMemo::boundsOf(const Collider& c) {
    const std::uint64_t serial = c.handleId().serial;
    // entries_ stays sorted by serial: the search finds the first entry not below it, and a
    // missing one is inserted at that spot.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    if (it == entries_.end() || it->serial != serial) {
        it = entries_.insert(it, Entry{});
        it->serial = serial;
        // scan_ starts at 1, so 0 marks an entry whose bounds were never computed and forces the
        // computation below.
        it->scan = 0;
    }
    Entry& e = *it;
    const Pose pose = c.gameObject().worldPose();
    const int shape = static_cast<int>(c.shape);
    const bool upright = c.keepsUpright();
    const bool sameMesh = e.meshVertices.size() == c.meshVertices.size() &&
                          (c.meshVertices.empty() ||
                           std::memcmp(e.meshVertices.data(), c.meshVertices.data(), c.meshVertices.size() * sizeof(Vec3)) == 0);
    const bool unchanged = e.scan != 0 && sameBits(e.pose.position, pose.position) &&
                           sameBits(e.pose.rotation, pose.rotation) && sameBits(e.pose.scale, pose.scale) &&
                           sameBits(e.center, c.center) && sameBits(e.size, c.size) && sameBits(e.radius, c.radius) &&
                           sameBits(e.height, c.height) && e.shape == shape && e.upright == upright && sameMesh;
    if (!unchanged) {
        e.pose = pose;
        e.center = c.center;
        e.size = c.size;
        e.radius = c.radius;
        e.height = c.height;
        e.shape = shape;
        e.upright = upright;
        if (!sameMesh) e.meshVertices = c.meshVertices;
        e.bounds = colliderWorldBounds(c);
    }
    // Stamped even when nothing changed; otherwise endScan would drop the entry and the next scan
    // would compute it again.
    e.scan = scan_;
    return e.bounds;
}

void ColliderBoundsMemo::endScan() {
    // In round 5, entries stamped 5 stay and older ones go; the counter then moves to 6 for the
    // next round.
    const std::uint64_t current = scan_;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [current](const Entry& e) { return e.scan != current; }),
                   entries_.end());
    ++scan_;
}

GeometrySignature scanNavigationGeometry(const World& world, ColliderBoundsMemo& memo) {
    const GeometrySignature s = scan(world, [&memo](const Collider& c) { return memo.boundsOf(c); });
    memo.endScan();
    return s;
}

std::uint64_t mixBits(std::uint64_t x) {
    // splitmix64 finaliser
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

void forEachNavigationCollider(const World& world, const std::function<void(const Collider&)>& visit) {
    world.visit([&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        for (const auto& component : o.components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (collider && !collider->isDestroyRequested() && isNavigationGeometry(*collider)) visit(*collider);
        }
        return true;
    });
}

GeometrySignature scanNavigationGeometry(const World& world) {
    return scan(world, [](const Collider& c) { return colliderWorldBounds(c); });
}

}  // namespace mg
