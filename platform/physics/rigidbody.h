#pragma once
// Rigidbody: makes its object's collider a simulated body. The first enabled solid (non-trigger) collider on the
// same object is the body's shape; a rigidbody without one still moves (gravity, forces) but touches nothing.
// Colliders on child objects follow the body's transform and count as attached to it for events.
//
// The physics step, for a dynamic body: velocity += velocity changes + impulses / mass + (forces / mass +
// accelerations + gravity) * dt; then velocity *= 1 / (1 + drag * dt) (angular the same with angularDrag); then
// Bullet solves contacts and moves the body; the object's transform takes the body's pose. Forces added during a
// step's fixedUpdate act in that step; whatever was added is used up by the step.
#include "platform/core/component.h"

namespace mg {

enum class ForceMode {
    Force = 0,           // continuous, newtons: scaled by dt and divided by mass
    Acceleration = 1,    // continuous, ignores mass
    Impulse = 2,         // instant, divided by mass
    VelocityChange = 3,  // instant, ignores mass
};

// Frozen axes are world axes.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
MG_ENUM_NAMES(RigidbodyConstraints,
              {"None", RigidbodyConstraints::None}, {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
              {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
              {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
              {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
              {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
              {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
              {"FreezePosition", RigidbodyConstraints::FreezePosition},
              {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
              {"FreezeAll", RigidbodyConstraints::FreezeAll});
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
public:
    float mass = 1;           // kg; a value <= 0 or not finite is refused (the last good mass stays)
    float drag = 0;           // linear: 0 rolls free; 10, 20, 100, 200 stop more and more abruptly
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved only by its transform; pushes dynamic bodies, ignores forces and gravity.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Drops the forces added since the last step.
    void clearForces();

    void onEnable() override;
    void onDisable() override;

    static void reflect(ClassBuilder<Rigidbody>& c);

    // ---- for the physics system ----
    struct PendingMotion {
        Vec3 force{}, acceleration{}, impulse{}, velocityChange{};
        Vec3 torque{}, angularAcceleration{}, angularImpulse{}, angularVelocityChange{};
    };
    const PendingMotion& pending() const { return pending_; }
    void storeStepResult(Vec3 v, Vec3 w) {
        velocity_ = v;
        angularVelocity_ = w;
    }

private:
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    PendingMotion pending_;
};

}  // namespace mg
