#pragma once
// Registers the physics component classes (Collider, Rigidbody, CharacterController) with their fields, so that
// scenes can author them, and the names of their enums.
namespace mg {

void registerPhysicsTypes();

}  // namespace mg
