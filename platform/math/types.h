#pragma once
// Value types of the engine's maths layer.
//
// Conventions used by every engine and game module:
// - Namespace `mg`; vectors, quaternions and matrices are GLM types (single precision, xyzw storage).
// - World axes: +Y up, +Z forward, +X right.
// - Public angles are in degrees unless a name says Radians.
// - Euler angles (x, y, z) in degrees: roll z about Z first, then pitch x about X, then yaw y about Y,
//   i.e. q = yaw(Y) * pitch(X) * roll(Z). Positive yaw turns +Z toward +X, positive pitch turns +Z
//   toward -Y (nose down), positive roll turns +X toward +Y. Euler angles read back lie in [0, 360).
// - Everything is float32: functions take and return float.
// See docs/math-conventions.md and platform/math/mathf.h.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace mg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// An RGBA colour, each channel nominally 0..1. Defaults to opaque black.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace mg
