#pragma once
// Comparisons for the math tests that print both values when they fail.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vec3.h"

namespace qm::test {

inline std::string text(const Vec3& v) {
  std::ostringstream s;
  s.precision(7);
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

inline testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << text(actual) << " is not within " << tolerance << " of " << text(expected);
}

/// Euler triples compared as angles: 359.9999 and 0 are 0.0001 apart.
inline testing::AssertionResult sameAngles(const Vec3& actual, const Vec3& expected, float tolerance) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(math::deltaAngle(actual[i], expected[i])) <= tolerance))
      return testing::AssertionFailure() << text(actual) << " is not within " << tolerance << " degrees of "
                                         << text(expected);
  return testing::AssertionSuccess();
}

/// Two rotations are the same when they move the three axes to the same places (q and -q included).
inline testing::AssertionResult sameRotation(const Quat& a, const Quat& b, float tolerance = 1e-4f) {
  for (const Vec3& axis : {Vec3::right(), Vec3::up(), Vec3::forward()}) {
    auto r = near(a * axis, b * axis, tolerance);
    if (!r) return r << " (image of " << text(axis) << ")";
  }
  return testing::AssertionSuccess();
}

}  // namespace qm::test
