/*
 * Forwards world-level ray casts to the world's PhysicsSystem, which is looked up on each call.
 * Both functions pack the mask and trigger mode into a QueryFilter that skips no attached
 * colliders. Without a physics system they report no hit.
 */
#include "platform/physics/raycast.h"

#include "platform/physics/physics_system.h"

namespace mg {

namespace {

// Present once a world without physics was told so: the line is logged once per world.
struct NoPhysicsReported : WorldSystem {};

PhysicsSystem* physicsOf(World& world, const char* what) {
    PhysicsSystem* physics = world.system<PhysicsSystem>();
    // NoPhysicsReported carries no data: its presence in the world is the flag that keeps later
    // calls quiet, whichever of the two functions makes them.
    if (!physics && !world.system<NoPhysicsReported>()) {
        world.log().error(std::string(what) + ": this world has no physics (installPhysics); nothing is hit");
        world.addSystem<NoPhysicsReported>();
    }
    return physics;
}

}  // namespace

bool raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
             QueryTriggers triggers) {
    PhysicsSystem* physics = physicsOf(world, "raycast");
    // Without physics the && stops here, so `hit` keeps whatever the caller had in it.
    return physics && physics->raycast(origin, direction, maxDistance, hit, QueryFilter{mask, triggers, nullptr});
}

std::vector<RaycastHit> raycastAll(World& world, Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                   QueryTriggers triggers) {
    PhysicsSystem* physics = physicsOf(world, "raycastAll");
    if (!physics) return {};
    return physics->raycastAll(origin, direction, maxDistance, QueryFilter{mask, triggers, nullptr});
}

}  // namespace mg
