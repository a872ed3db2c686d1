/*
 * Holds what game code asks of a body until the physics step uses it. The velocity setters
 * overwrite the stored value at once, while addForce and addTorque sum their requests into
 * pending_, one slot per mode. Enabling and disabling the component adds it to and removes it from
 * the world's PhysicsSystem.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_system.h"

#include <cmath>

namespace mg {

namespace {

// One NaN or infinite component refuses the whole vector; once summed into pending_, it would
// spoil every later addition to that slot.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Rigidbody::setVelocity(Vec3 v) {
    if (!finite(v)) {
        log().error(describe() + ": velocity must be finite; it stays as it was");
        return;
    }
    velocity_ = v;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!finite(w)) {
        log().error(describe() + ": angular velocity must be finite; it stays as it was");
        return;
    }
    angularVelocity_ = w;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!finite(force)) {
        log().error(describe() + ": force must be finite; ignored");
        return;
    }
    // The modes are kept apart because the step scales each differently: with mass 2 and dt 0.02,
    // a Force of 10 adds 10 / 2 * 0.02 = 0.1 to the velocity, an Impulse of 10 adds 5, and a
    // VelocityChange of 10 adds 10.
    switch (mode) {
        case ForceMode::Force: pending_.force += force; break;
        case ForceMode::Acceleration: pending_.acceleration += force; break;
        case ForceMode::Impulse: pending_.impulse += force; break;
        case ForceMode::VelocityChange: pending_.velocityChange += force; break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!finite(torque)) {
        log().error(describe() + ": torque must be finite; ignored");
        return;
    }
    switch (mode) {
        case ForceMode::Force: pending_.torque += torque; break;
        case ForceMode::Acceleration: pending_.angularAcceleration += torque; break;
        case ForceMode::Impulse: pending_.angularImpulse += torque; break;
        case ForceMode::VelocityChange: pending_.angularVelocityChange += torque; break;
    }
}

// Drops pending torques too, but leaves velocities already set through the setters.
void Rigidbody::clearForces() { pending_ = PendingMotion(); }

void Rigidbody::onEnable() {
    // Without a physics system nothing is registered here; installPhysics picks up the bodies
    // already active.
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) physics->add(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsSystem* physics = world().system<PhysicsSystem>()) physics->remove(*this);
}

void Rigidbody::reflect(ClassBuilder<Rigidbody>& c) {
    c.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints);
}

}  // namespace mg
