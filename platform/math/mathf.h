#pragma once
// Spatial and scalar maths used by gameplay code.
//
// Conventions (see also docs/math-conventions.md):
// - World axes: +Y up, +Z forward, +X right.
// - Angles are degrees at every function here unless its name says Radians.
// - Euler angles (x, y, z) degrees: q = yaw(y about Y) * pitch(x about X) * roll(z about Z), so roll is
//   applied first and yaw last. Positive yaw turns +Z toward +X, positive pitch turns +Z toward -Y,
//   positive roll turns +X toward +Y. eulerAngles() returns each angle in [0, 360).
// - float32 in and out; degenerate input (zero vectors, zero axes, parallel vectors) never yields NaN.
// - Functions ending in "Unclamped" extrapolate; the others clamp their fraction to 0..1.

#include <string>

#include "platform/math/types.h"

namespace mg {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};

inline Quat identityRotation() { return glm::identity<Quat>(); }

// ---- Scalars -------------------------------------------------------------------------------------

// Clamps value to [min, max]. With min > max, or a NaN value, the result is min (no undefined behaviour).
float clamp(float value, float min, float max);
int clamp(int value, int min, int max);
float clamp01(float value);

float lerp(float a, float b, float t);  // t clamped to 0..1
float lerpUnclamped(float a, float b, float t);
// Where value lies between a and b as a fraction clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float value);

// t - floor(t / length) * length, in [0, length) for length > 0. A length of 0 gives 0.
float repeat(float t, float length);
// The angle in degrees brought into [0, 360).
float wrapAngle360(float degrees);
// The angle in degrees brought into (-180, 180].
float wrapAngle180(float degrees);
// Shortest signed difference target - current in degrees, in (-180, 180].
float deltaAngle(float current, float target);

// Moves current toward target by at most maxDelta without overshooting; a negative maxDelta moves away.
float moveTowards(float current, float target, float maxDelta);

// Truncates toward zero. Values beyond the int range saturate; NaN gives 0.
int truncToInt(float value);

// True when a and b differ by less than a millionth of the larger magnitude (float round-off).
bool approximately(float a, float b);

// Fixed-point text with exactly two decimals, correctly rounded from the float's binary value:
// 7.25f -> "7.25", 0 -> "0.00". 10.005f is stored as 10.00500011... and so gives "10.01";
// exact ties round to even (0.125f -> "0.12"). The sign is kept (-0.001f -> "-0.00").
std::string fixed2(float value);

// ---- Vectors -------------------------------------------------------------------------------------

float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float magnitude(Vec3 v);
float distance(Vec3 a, Vec3 b);
// Unit vector along v, or the zero vector when v is (nearly) zero.
Vec3 normalized(Vec3 v);
// Unsigned angle between two vectors in degrees, 0..180; 0 when either is zero.
float angle(Vec3 from, Vec3 to);
// True when a and b are within 1e-5 units of each other.
bool approximately(Vec3 a, Vec3 b);

Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to 0..1
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
// Interpolates the direction along the great circle and the length linearly (t clamped to 0..1).
// Opposite vectors turn about an arbitrary perpendicular axis; a zero vector falls back to lerp.
Vec3 slerp(Vec3 a, Vec3 b, float t);
Vec3 slerpUnclamped(Vec3 a, Vec3 b, float t);

// Moves current straight at target by at most maxDistanceDelta without overshooting.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
// Turns current's direction toward target's by at most maxRadiansDelta and changes its length toward
// target's by at most maxMagnitudeDelta; never overshoots. A zero vector on either side moves linearly.
Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta);

// ---- Rotations -----------------------------------------------------------------------------------

Vec3 forward(const Quat& rotation);  // rotation * +Z
Vec3 up(const Quat& rotation);       // rotation * +Y
Vec3 right(const Quat& rotation);    // rotation * +X

// Rotation by degrees about axis (normalised here); a zero axis gives the identity.
Quat angleAxis(float degrees, Vec3 axis);
Quat angleAxisRadians(float radians, Vec3 axis);
Quat quatFromEuler(Vec3 degrees);
Quat quatFromEuler(float x, float y, float z);
// Euler angles (x, y, z) in degrees, each in [0, 360); pitch is read in [-90, 90] before wrapping.
// Looking straight up or down the roll is folded into the yaw (z reads 0).
Vec3 eulerAngles(const Quat& rotation);
// Rotation whose forward is `forward` and whose up lies in the plane of `forward` and `up`.
// A zero forward gives the identity; an up that is zero or parallel to forward gives the shortest
// turn from +Z to forward.
Quat lookRotation(Vec3 forward, Vec3 up = kWorldUp);
// Shortest rotation turning direction from onto direction to (identity when either is zero).
Quat fromToRotation(Vec3 from, Vec3 to);

// Angle between two rotations in degrees, 0..180 (q and -q are the same rotation).
float angle(const Quat& a, const Quat& b);
Quat slerp(const Quat& a, const Quat& b, float t);  // shortest path, t clamped to 0..1
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
// Turns from toward to by at most maxDegreesDelta without overshooting.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);

// Turns about an axis given in the rotation's own (local) frame.
Quat rotateLocal(const Quat& rotation, Vec3 localAxis, float degrees);
// Turns about an axis given in world space.
Quat rotateWorld(const Quat& rotation, Vec3 worldAxis, float degrees);
// Orbits position about the world-space axis through point by degrees and turns rotation with it.
void rotateAround(Vec3& position, Quat& rotation, Vec3 point, Vec3 axis, float degrees);

}  // namespace mg
