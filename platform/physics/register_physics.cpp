/*
 * Gives the global registry a "physics" module whose callback registers the three component types
 * with the Registry passed to it.
 */
#include "platform/physics/register_physics.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/registry.h"

namespace mg {

void registerPhysicsTypes() {
    Registry::global().registerModule("physics", [](Registry& r) {
        MG_REGISTER(r, Collider);
        MG_REGISTER(r, Rigidbody);
        MG_REGISTER(r, CharacterController);
    });
}

}  // namespace mg
