#pragma once
// The velocity update of a dynamic body for one physics step (pure functions; see rigidbody.h for the rule).
#include "platform/physics/rigidbody.h"

#include <glm/mat3x3.hpp>

namespace mg {

// Velocity after forces, gravity and drag for a step of `dt`, with frozen axes zeroed.
Vec3 stepLinearVelocity(const Rigidbody& body, float mass, Vec3 gravity, float dt);
// Angular velocity after torques and angular drag; `inverseInertia` is the world-space inverse inertia tensor.
Vec3 stepAngularVelocity(const Rigidbody& body, const glm::mat3& inverseInertia, float dt);
// The per-step drag factor 1 / (1 + drag * dt); negative or NaN drag counts as 0, infinite drag stops.
float dragFactor(float drag, float dt);

}  // namespace mg
