#include "platform/nav/static_geometry.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

#include <cstring>

namespace mg {

namespace {

std::uint64_t bitsOf(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::uint64_t colliderHash(const Collider& c) {
    const Aabb b = colliderWorldBounds(c);
    std::uint64_t h = mixBits(c.handleId().serial ^ (static_cast<std::uint64_t>(c.shape) << 56));
    for (float f : {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z}) h = mixBits(h ^ bitsOf(f));
    return h;
}

}  // namespace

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
    GeometrySignature s;
    const auto add = [&](const Collider& c) {
        ++s.colliders;
        s.serialSum += c.handleId().serial;
        s.shapeHash += colliderHash(c);
    };
    // The physics world already lists the enabled colliders of active objects: checking them costs far less
    // than walking every object of the level each frame. The signature is a sum, so their order does not matter.
    if (const PhysicsSystem* physics = world.system<PhysicsSystem>()) {
        physics->forEachCollider([&](const Collider& c) {
            if (!c.isDestroyRequested() && isNavigationGeometry(c)) add(c);
        });
        return s;
    }
    forEachNavigationCollider(world, add);
    return s;
}

}  // namespace mg
