#include "platform/physics/register_physics.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"

namespace mg {

void registerPhysicsTypes() {
    EnumNames<ColliderShape>::table() = {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Mesh", 3}};
    EnumNames<RigidbodyConstraints>::table() = {
        {"None", 0},
        {"FreezePositionX", 2},
        {"FreezePositionY", 4},
        {"FreezePositionZ", 8},
        {"FreezeRotationX", 16},
        {"FreezeRotationY", 32},
        {"FreezeRotationZ", 64},
        {"FreezePosition", 14},
        {"FreezeRotation", 112},
        {"FreezeAll", 126},
    };
    Registry& r = Registry::global();
    r.add<Collider>("Collider");
    r.add<Rigidbody>("Rigidbody");
    r.add<CharacterController>("CharacterController");
}

}  // namespace mg
