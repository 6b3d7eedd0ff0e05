/*
 * Checks the vector helpers on inputs with easy lengths, such as 3-4-5 triangles, and on the zero
 * or tiny vectors where a division by length would go wrong. Results are compared per component,
 * with tolerance 0 where the value must come back untouched. The spring test reuses the scalar
 * figures along a slanted direction, so a version that worked axis by axis would fail the clamped
 * row.
 */
#include "engine/math/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vec2.h"
#include "tests/engine/math/MathExpect.h"

namespace qm {
namespace {

using test::near;

TEST(VecNormalize, TinyVectorsGiveZeroNeverNaN) {
  struct Case {
    const char* what;
    Vec3 v;
    Vec3 expected;
  };
  // The squares of 1e-40 underflow to zero, so the denormal row has a computed length of 0
  // although the vector is not zero.
  const Case cases[] = {
      {"ordinary", {3, 4, 0}, {0.6f, 0.8f, 0}},
      {"just above the cut-off", {2e-5f, 0, 0}, {1, 0, 0}},
      {"below the cut-off", {1e-6f, 0, 0}, {0, 0, 0}},
      {"denormal", {1e-40f, 1e-40f, 0}, {0, 0, 0}},
      {"zero", {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(near(c.v.normalized(), c.expected, 1e-6f));
    // Every row has z = 0, so the 2D vector has the same length and must follow the same cut-off.
    const Vec2 flat = Vec2{c.v.x, c.v.y}.normalized();
    EXPECT_TRUE(near({flat.x, flat.y, 0}, {c.expected.x, c.expected.y, 0}, 1e-6f));
  }
}

TEST(VecMoveTowards, StopsOnTheTarget) {
  EXPECT_TRUE(near(Vec3::moveTowards({0, 0, 0}, {0, 6, 8}, 5), {0, 3, 4}, 1e-6f));
  // Tolerance 0 asks for the target itself, not a sum that rounds close to it. The next line
  // starts on the target, where there is no direction to step along.
  EXPECT_TRUE(near(Vec3::moveTowards({0, 0, 0}, {0, 6, 8}, 11), {0, 6, 8}, 0));
  EXPECT_TRUE(near(Vec3::moveTowards({1, 1, 1}, {1, 1, 1}, 3), {1, 1, 1}, 0));
}

TEST(VecAngle, IsInDegreesAndZeroForAZeroVector) {
  EXPECT_NEAR(Vec3::angle({1, 0, 0}, {0, 0, 5}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec3::angle({1, 0, 0}, {-2, 0, 0}), 180.0f, 1e-4f);
  EXPECT_EQ(Vec3::angle({0, 0, 0}, {1, 0, 0}), 0.0f);
  // Turning +z towards +x about up is positive.
  EXPECT_NEAR(Vec3::signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90.0f, 1e-4f);
}

// One step of 0.1 s with smoothTime 1 towards (6, 0, 8), length 10: the scalar figures of the scalar test scaled
// along the direction (0.6, 0, 0.8); e = 0.8189472.
TEST(VecSmoothDamp, FollowsTheSpringFormulaAndClampsTheChangeByLength) {
  struct Case {
    const char* what;
    Vec3 current, target, velocity;
    float maxSpeed;
    Vec3 expected, expectedVelocity;
  };
  const Case cases[] = {
      // change (-6, 0, -8), temp (-1.2, 0, -1.6): out target + (change + temp) e, velocity (2.4e, 0, 3.2e).
      {"free step", {0, 0, 0}, {6, 0, 8}, {0, 0, 0}, 1000, {0.1035804f, 0, 0.1381072f}, {1.9654732f, 0, 2.6206309f}},
      // The change is cut to length 2, (-1.2, 0, -1.6), not to 2 per axis.
      {"change clamped in length",
       {0, 0, 0},
       {6, 0, 8},
       {0, 0, 0},
       2,
       {0.0207161f, 0, 0.0276214f},
       {0.3930946f, 0, 0.5241262f}},
      {"overshoot snaps to the target", {5.99f, 0, 7.99f}, {6, 0, 8}, {30, 0, 40}, 1000, {6, 0, 8}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Updated in place by smoothDamp, so each row works on its own copy.
    Vec3 velocity = c.velocity;
    EXPECT_TRUE(near(Vec3::smoothDamp(c.current, c.target, velocity, 1.0f, c.maxSpeed, 0.1f), c.expected, 1e-5f));
    EXPECT_TRUE(near(velocity, c.expectedVelocity, 1e-5f));
  }
}

TEST(VecClampLength, KeepsTheDirection) {
  EXPECT_TRUE(near(Vec3::clampLength({0, 6, 8}, 5), {0, 3, 4}, 1e-6f));
  // A vector of length 1 is under the limit of 5 and must come back unchanged, not stretched to
  // it.
  EXPECT_TRUE(near(Vec3::clampLength({0, 0.6f, 0.8f}, 5), {0, 0.6f, 0.8f}, 0));
}

}  // namespace
}  // namespace qm
