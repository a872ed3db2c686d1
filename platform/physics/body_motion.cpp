/*
 * Computes a body's next velocities from its current ones and its pending motion, without changing
 * the body. Instant changes count whole and continuous ones times dt; drag comes next, and frozen
 * axes are zeroed last so nothing leaks into them.
 */
#include "platform/physics/body_motion.h"

namespace mg {

float dragFactor(float drag, float dt) {
    const float d = drag > 0 ? drag : 0;  // NaN fails the comparison
    // Dividing cannot flip the sign, however strong the drag: drag 10 at dt 0.02 gives 1 / 1.2,
    // about 0.83.
    return 1.0f / (1.0f + d * dt);
}

Vec3 stepLinearVelocity(const Rigidbody& body, float mass, Vec3 gravity, float dt) {
    const Rigidbody::PendingMotion& p = body.pending();
    // Only impulse and force are divided by mass, which must not be zero.
    Vec3 v = body.velocity() + p.velocityChange + p.impulse / mass +
             (p.force / mass + p.acceleration + (body.useGravity ? gravity : Vec3(0))) * dt;
    v *= dragFactor(body.drag, dt);
    const RigidbodyConstraints c = body.constraints;
    if (hasFlag(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (hasFlag(c, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (hasFlag(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}

Vec3 stepAngularVelocity(const Rigidbody& body, const glm::mat3& inverseInertia, float dt) {
    const Rigidbody::PendingMotion& p = body.pending();
    Vec3 w = body.angularVelocity() + p.angularVelocityChange + inverseInertia * p.angularImpulse +
             (inverseInertia * p.torque + p.angularAcceleration) * dt;
    w *= dragFactor(body.angularDrag, dt);
    const RigidbodyConstraints c = body.constraints;
    if (hasFlag(c, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
    if (hasFlag(c, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
    if (hasFlag(c, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
    return w;
}

}  // namespace mg
