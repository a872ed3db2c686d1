/*
 * Each frame casts one ray backward and one forward from the object's position, both limited to
 * `layerMask`. The answer of the back probe is dropped; only the front one has an effect on the
 * scene.
 */
#include "minigames/raytest.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/raycast.h"

namespace mg {

void raytest::reflect(ClassBuilder<raytest>& c) {
    c.field("gm", &raytest::gm)
        .field("fire", &raytest::fire)
        .field("waterslider", &raytest::waterslider)
        .field("layerMask", &raytest::layerMask);
}

bool raytest::probe(Vec3 direction, float reach) {
    const Vec3 origin = gameObject().position();
    RaycastHit hit;
    if (!raycast(world(), origin, direction, reach, hit, layerMask)) return false;
    // The line is optional: without a physics system the hit still counts. Scaling by the hit
    // distance ends it at the surface struck instead of at full reach.
    if (PhysicsSystem* physics = world().system<PhysicsSystem>())
        physics->drawRay(origin, direction * hit.distance, Color{1.0f, 0.92f, 0.016f, 1.0f});
    debugLog("Hit");
    return true;
}

void raytest::update() {
    const Vec3 forward = gameObject().forward();
    probe(-forward, kRaytestBackReach);
    if (probe(forward, kRaytestFrontReach)) waterslider->setActive(true);
}

}  // namespace mg
