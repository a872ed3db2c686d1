/*
 * Implements scalar, vector and rotation helpers on top of GLM, settling degenerate input before a
 * division or a GLM axis rotation would see it. The clamped interpolators limit their fraction and
 * hand it to the Unclamped versions, which do the arithmetic. Direction code works on unit
 * vectors, and an exact zero from normalized() is its signal that there is no direction.
 * Quaternion products are renormalised so that round-off does not build up over repeated turns.
 * Nothing here keeps state, so calls may come in any order.
 */
#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace mg {
namespace {

// Below this length a vector has no usable direction.
constexpr float kDirectionEpsilon = 1e-6f;
// Pitch cosine below which a rotation looks straight up or down and roll cannot be told from yaw.
constexpr float kGimbalEpsilon = 1e-6f;

// Any unit vector perpendicular to the unit vector v.
Vec3 anyPerpendicular(Vec3 v) {
  // The helper must not be nearly parallel to v, or the cross product vanishes. With |v.x| below
  // 0.9 the product with +X has length above about 0.43; otherwise |v.y| is at most about 0.44 and
  // +Y is well clear of v.
  const Vec3 helper = std::abs(v.x) < 0.9f ? kWorldRight : kWorldUp;
  return glm::normalize(glm::cross(v, helper));
}

// Unsigned angle in radians between unit vectors, accurate near 0 and pi.
float angleBetweenUnit(Vec3 a, Vec3 b) { return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)); }

// Turns unit vector from toward unit vector to by radians (may exceed their angle or be negative).
Vec3 turnUnit(Vec3 from, Vec3 to, float radians) {
  Vec3 axis = glm::cross(from, to);
  const float axisLength = glm::length(axis);
  // For unit vectors the cross length is the sine of their angle, so it is near zero both for
  // equal and for opposite directions; the dot product tells them apart. Equal directions define
  // no plane to turn in and return from unchanged, whatever radians is.
  if (axisLength < kDirectionEpsilon) {
    if (glm::dot(from, to) > 0.0f) return from;
    axis = anyPerpendicular(from);
  } else {
    axis /= axisLength;
  }
  return glm::normalize(glm::angleAxis(radians, axis) * from);
}

}  // namespace

// ---- Scalars -------------------------------------------------------------------------------------

// Written so that an inverted range always gives min and a NaN value gives min.
float clamp(float value, float min, float max) { return std::max(min, std::min(value, max)); }

int clamp(int value, int min, int max) { return std::max(min, std::min(value, max)); }

float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float value) {
  // Avoids 0 / 0 for an empty range. A descending range still works: a = 10, b = 0, value = 4
  // gives -6 / -10 = 0.6.
  if (a == b) return 0.0f;
  return clamp01((value - a) / (b - a));
}

float repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  const float r = t - std::floor(t / length) * length;
  // Round-off can land a tiny negative t exactly on length (e.g. -1e-9 wrapped by 360); that is 0.
  if (length > 0.0f) return (r >= length || r < 0.0f) ? 0.0f : r;
  // A negative length mirrors the range to (length, 0]: t = 1 with length -360 has floor(-1 / 360)
  // = -1 and gives 1 - 360 = -359.
  return (r <= length || r > 0.0f) ? 0.0f : r;
}

float wrapAngle360(float degrees) { return repeat(degrees, 360.0f); }

float wrapAngle180(float degrees) {
  const float wrapped = wrapAngle360(degrees);
  // Only values above 180 shift down, so 270 becomes -90 while 180 stays, and -180 comes out as
  // 180.
  return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

// Wrapping the difference picks the short way across 0: from 350 to 10 is -340, which wraps to 20.
float deltaAngle(float current, float target) { return wrapAngle180(target - current); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

int truncToInt(float value) {
  // Casting NaN or an out-of-range float to int is undefined behaviour, so those cases must return
  // before the cast.
  if (std::isnan(value)) return 0;
  // 2^31 is exactly representable; anything at or beyond it does not fit.
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

bool approximately(float a, float b) {
  // The tiny floor keeps the tolerance above zero, without which the strict comparison would call
  // 0 and 0 different.
  const float tolerance =
      std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::abs(b - a) < tolerance;
}

// ---- Vectors -------------------------------------------------------------------------------------

float dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }

Vec3 cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }

float magnitude(Vec3 v) { return glm::length(v); }

float distance(Vec3 a, Vec3 b) { return glm::length(b - a); }

Vec3 normalized(Vec3 v) {
  const float length = glm::length(v);
  return length < kDirectionEpsilon ? Vec3(0.0f) : v / length;
}

float angle(Vec3 from, Vec3 to) {
  const Vec3 a = normalized(from);
  const Vec3 b = normalized(to);
  // Exact comparison is sound here because normalized() returns literal zeros for vectors that are
  // too short.
  if (a == Vec3(0.0f) || b == Vec3(0.0f)) return 0.0f;
  return angleBetweenUnit(a, b) * kRadToDeg;
}

bool approximately(Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  // Compares squared lengths, (1e-5)^2 = 1e-10, to spare the square root.
  return glm::dot(d, d) < 1e-10f;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec3 slerp(Vec3 a, Vec3 b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Vec3 slerpUnclamped(Vec3 a, Vec3 b, float t) {
  const float lengthA = glm::length(a);
  const float lengthB = glm::length(b);
  if (lengthA < kDirectionEpsilon || lengthB < kDirectionEpsilon) return lerpUnclamped(a, b, t);
  const Vec3 dirA = a / lengthA;
  const Vec3 dirB = b / lengthB;
  // The turn is a fraction of the full angle, so t outside 0..1 carries on along the same great
  // circle.
  const Vec3 direction = turnUnit(dirA, dirB, angleBetweenUnit(dirA, dirB) * t);
  return direction * lerpUnclamped(lengthA, lengthB, t);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
  const Vec3 toTarget = target - current;
  const float remaining = glm::length(toTarget);
  // The zero test matters when maxDistanceDelta is negative: the first test then fails even at the
  // target, and the next line would divide by zero.
  if (remaining <= maxDistanceDelta || remaining == 0.0f) return target;
  return current + toTarget / remaining * maxDistanceDelta;
}

Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const float lengthCurrent = glm::length(current);
  const float lengthTarget = glm::length(target);
  if (lengthCurrent < kDirectionEpsilon || lengthTarget < kDirectionEpsilon) {
    return moveTowards(current, target, maxMagnitudeDelta);
  }
  const Vec3 dirCurrent = current / lengthCurrent;
  const Vec3 dirTarget = target / lengthTarget;
  const float between = angleBetweenUnit(dirCurrent, dirTarget);
  // A negative delta turns away, but never past the opposite direction.
  const float step = clamp(maxRadiansDelta, between - kPi, between);
  // When the allowed turn covers the whole angle, clamp() returns between itself, so the equality
  // is exact and the result takes dirTarget without round-off. With 90 degrees between them, a
  // delta of -pi is limited to -pi/2, which ends opposite the target.
  const Vec3 direction = step == between ? dirTarget : turnUnit(dirCurrent, dirTarget, step);
  // A negative maxMagnitudeDelta can push the length below zero, which would flip the direction;
  // it stops at 0 instead.
  const float length = std::max(0.0f, moveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta));
  return direction * length;
}

// ---- Rotations -----------------------------------------------------------------------------------

Vec3 forward(const Quat& rotation) { return rotation * kWorldForward; }

Vec3 up(const Quat& rotation) { return rotation * kWorldUp; }

Vec3 right(const Quat& rotation) { return rotation * kWorldRight; }

Quat angleAxis(float degrees, Vec3 axis) { return angleAxisRadians(degrees * kDegToRad, axis); }

Quat angleAxisRadians(float radians, Vec3 axis) {
  const Vec3 unitAxis = normalized(axis);
  // glm::angleAxis needs a unit axis; a zero one would give a quaternion that is not a unit
  // rotation.
  if (unitAxis == Vec3(0.0f)) return identityRotation();
  return glm::angleAxis(radians, unitAxis);
}

Quat quatFromEuler(Vec3 degrees) { return quatFromEuler(degrees.x, degrees.y, degrees.z); }

Quat quatFromEuler(float x, float y, float z) {
  const Quat yaw = glm::angleAxis(y * kDegToRad, kWorldUp);
  const Quat pitch = glm::angleAxis(x * kDegToRad, kWorldRight);
  const Quat roll = glm::angleAxis(z * kDegToRad, kWorldForward);
  // The rightmost factor acts on a vector first, so this order is what makes roll come first and
  // yaw last. eulerAngles() is derived for the same order, so change both together.
  return glm::normalize(yaw * pitch * roll);
}

Vec3 eulerAngles(const Quat& rotation) {
  const Quat q = glm::normalize(rotation);
  // Entries m<row><column> of the rotation matrix R = Ry(yaw) * Rx(pitch) * Rz(roll).
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

  // m12 = -sin(pitch); cos(pitch) from the yaw column keeps pitch accurate near +-90 degrees.
  const float cosPitch = std::sqrt(m02 * m02 + m22 * m22);
  const float pitch = std::atan2(-m12, cosPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (cosPitch > kGimbalEpsilon) {
    // Both arguments carry the same positive factor cos(pitch), which cancels in atan2; the roll
    // pair works alike.
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Here m02 and m22 are both near zero, so yaw comes from the first column with roll taken as
    // 0. At pitch 90, yaw 30 and roll 10 read back as yaw 20; at pitch -90 they read back as yaw
    // 40.
    yaw = std::atan2(-m20, m00);
  }
  return {wrapAngle360(pitch * kRadToDeg), wrapAngle360(yaw * kRadToDeg), wrapAngle360(roll * kRadToDeg)};
}

Quat lookRotation(Vec3 forwardDirection, Vec3 upHint) {
  const Vec3 f = normalized(forwardDirection);
  if (f == Vec3(0.0f)) return identityRotation();
  // The operand order fixes handedness: +Y cross +Z is +X, so the default up with a +Z forward
  // gives the identity.
  const Vec3 r = normalized(glm::cross(upHint, f));
  if (r == Vec3(0.0f)) return fromToRotation(kWorldForward, f);
  const Vec3 u = glm::cross(f, r);
  // The columns are the images of +X, +Y and +Z. quat_cast expects them orthonormal, which holds
  // because r and f are perpendicular unit vectors and u is their cross product.
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = normalized(from);
  const Vec3 b = normalized(to);
  if (a == Vec3(0.0f) || b == Vec3(0.0f)) return identityRotation();
  const Vec3 axis = glm::cross(a, b);
  const float axisLength = glm::length(axis);
  if (axisLength < kDirectionEpsilon) {
    // Opposite directions leave the axis open, so a half turn about any perpendicular one serves.
    return glm::dot(a, b) > 0.0f ? identityRotation() : glm::angleAxis(kPi, anyPerpendicular(a));
  }
  return glm::angleAxis(std::atan2(axisLength, glm::dot(a, b)), axis / axisLength);
}

float angle(const Quat& a, const Quat& b) {
  const Quat d = glm::normalize(glm::inverse(glm::normalize(a)) * glm::normalize(b));
  // The vector part has length sin(angle / 2) and w is its cosine. Taking |w| treats q and -q
  // alike and keeps the result within 0..180.
  return 2.0f * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::abs(d.w)) * kRadToDeg;
}

Quat slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Quat slerpUnclamped(const Quat& a, const Quat& b, float t) {
  const Quat from = glm::normalize(a);
  Quat to = glm::normalize(b);
  float cosTheta = glm::dot(from, to);
  if (cosTheta < 0.0f) {  // q and -q are the same rotation; take the shorter way round
    to = -to;
    cosTheta = -cosTheta;
  }
  // Near-equal rotations make sinTheta too small to divide by. The limit is a theta of about 1.8
  // degrees, a rotation of about 3.6, where a normalised linear blend is very close to the arc.
  if (cosTheta > 0.9995f) return glm::normalize(from + (to - from) * t);
  const float theta = std::acos(std::min(cosTheta, 1.0f));
  const float sinTheta = std::sin(theta);
  const Quat result = from * (std::sin((1.0f - t) * theta) / sinTheta) + to * (std::sin(t * theta) / sinTheta);
  return glm::normalize(result);
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
  const float between = angle(from, to);
  // The zero test also guards the division below when the delta is negative. With 40 degrees
  // between and a delta of 10, the fraction is 0.25; a negative delta extrapolates away from to.
  if (between == 0.0f || maxDegreesDelta >= between) return glm::normalize(to);
  return slerpUnclamped(from, to, maxDegreesDelta / between);
}

Quat rotateLocal(const Quat& rotation, Vec3 localAxis, float degrees) {
  // Multiplying on the right applies the turn before rotation, hence in local axes; rotateWorld()
  // multiplies on the left to apply it afterwards.
  return glm::normalize(rotation * angleAxis(degrees, localAxis));
}

Quat rotateWorld(const Quat& rotation, Vec3 worldAxis, float degrees) {
  return glm::normalize(angleAxis(degrees, worldAxis) * rotation);
}

void rotateAround(Vec3& position, Quat& rotation, Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = angleAxis(degrees, axis);
  // The offset from point is turned, then added back. From (1, 0, 0), 90 degrees about +Y through
  // the origin leads to (0, 0, -1).
  position = point + turn * (position - point);
  rotation = glm::normalize(turn * rotation);
}

}  // namespace mg
