#pragma once
// Assertion helpers shared by the maths tests.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/math/mathf.h"

namespace mg::testing {

inline ::testing::AssertionResult vecNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  const float error = glm::length(actual - expected);
  if (error <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is " << error << " away from (" << expected.x << ", "
                                       << expected.y << ", " << expected.z << ")";
}

inline bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline bool isFinite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Same rotation up to the sign of the quaternion, within tolerance degrees.
inline ::testing::AssertionResult sameRotation(const Quat& actual, const Quat& expected, float toleranceDegrees) {
  // Compared through rotated axes so that the check does not rely on angle() under test.
  const float error = std::max({glm::length(actual * kWorldRight - expected * kWorldRight),
                                glm::length(actual * kWorldUp - expected * kWorldUp),
                                glm::length(actual * kWorldForward - expected * kWorldForward)});
  const float errorDegrees = 2.0f * std::asin(std::min(1.0f, error / 2.0f)) * kRadToDeg;
  if (errorDegrees <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by about " << errorDegrees << " degrees";
}

}  // namespace mg::testing
