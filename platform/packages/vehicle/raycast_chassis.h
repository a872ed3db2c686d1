#pragma once
// RaycastChassis: Bullet's raycast vehicle run on a stand-in chassis body, so that the car's own Rigidbody stays
// the one simulated body of the physics world.
//
// Each physics step the owner copies the car body's pose, velocities, mass and inertia into the stand-in,
// applies the wheel commands and runs the raycast vehicle once (suspension, engine, brakes, tyre friction). The
// change of velocity that the vehicle produced is handed back and goes into the Rigidbody as a velocity change;
// the physics step then adds gravity, applies the body's drag and solves its contacts as for any other body.
// Ground is found through a caller-given ray query, so wheels see what the physics world's ray casts see.
#include "platform/math/types.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace mg {

struct WheelSetup {
    Vec3 connection{};          // top of the suspension, in the chassis frame (from the centre of mass)
    float radius = 0.35f;
    float restLength = 0.3f;    // suspension length without load
    float stiffness = 20;       // spring rate per unit of chassis mass (1/s^2)
    float damping = 2.3f;       // while the spring extends
    float compression = 4.4f;   // while it compresses
    float friction = 2;         // tyre grip: largest friction force per unit of suspension force
    float rollInfluence = 0.1f; // how much of the side force rolls the body (0 none .. 1 all)
    float maxForce = 100000;    // newtons
    bool front = false;
    friend bool operator==(const WheelSetup&, const WheelSetup&) = default;
};

struct ChassisState {
    Vec3 centerOfMass{};
    Quat rotation{1, 0, 0, 0};
    Vec3 velocity{};
    Vec3 angularVelocity{};  // radians per second, world axes
    float mass = 1;
    Vec3 localInertia{1, 1, 1};  // principal moments in the chassis frame
    // The tyre forces act as if the centre of mass were this much lower (along the chassis's up): a share of
    // the weight transfer under engine, brakes and cornering is taken away so that a short, tall car does not tip.
    float forceCentreDrop = 0;
};

struct WheelCommand {
    float engineForce = 0;  // newtons at the contact, positive drives ahead
    float brakeForce = 0;   // newtons, the most the tyre's rolling resistance may take
    float steerRadians = 0; // positive turns toward the chassis's +X (right)
};

struct WheelState {
    bool grounded = false;
    Vec3 contactPoint{};
    float suspensionLength = 0;
    float spinRadians = 0;   // accumulated roll of the wheel
    float steerRadians = 0;
    float suspensionForce = 0;
};

struct GroundHit {
    float fraction = 0;  // 0 at `from`, 1 at `to`
    Vec3 point{};
    Vec3 normal{};
};

struct VelocityChange {
    Vec3 linear{};
    Vec3 angular{};
};

class RaycastChassis {
public:
    using GroundQuery = std::function<std::optional<GroundHit>(Vec3 from, Vec3 to)>;

    RaycastChassis(std::span<const WheelSetup> wheels, GroundQuery ground);
    ~RaycastChassis();
    RaycastChassis(const RaycastChassis&) = delete;
    RaycastChassis& operator=(const RaycastChassis&) = delete;

    // One step of `dt` seconds; `commands` holds one entry per wheel (missing entries count as idle).
    VelocityChange step(const ChassisState& state, std::span<const WheelCommand> commands, float dt);

    std::size_t wheelCount() const;
    const std::vector<WheelSetup>& setup() const { return setup_; }
    WheelState wheel(std::size_t index) const;

private:
    struct Impl;
    std::vector<WheelSetup> setup_;
    std::unique_ptr<Impl> impl_;
};

// Principal moments of inertia of a solid box (full size) and of a solid sphere.
Vec3 boxInertia(float mass, Vec3 size);
Vec3 sphereInertia(float mass, float radius);

}  // namespace mg
