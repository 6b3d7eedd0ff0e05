/*
 * Checks the 4x4 matrices that place objects, turn world space into view space and project it.
 * Poses scale, rotate and then translate, and invert back to where they began. The view matrix
 * flips z, so what lies ahead of the camera has negative z, and the projection expects its input
 * that way round.
 */
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathExpect.h"

namespace qm {
namespace {

using test::near;

TEST(Mat4Pose, ScalesThenRotatesThenTranslatesAndInvertsBack) {
  const Mat4 pose = Mat4::trs({1, 2, 3}, Quat::euler(0, 90, 0), {2, 2, 2});
  // (0, 0, 1) scaled to (0, 0, 2), turned to (2, 0, 0), moved to (3, 2, 3).
  EXPECT_TRUE(near(pose.transformPoint({0, 0, 1}), {3, 2, 3}, 1e-5f));
  // Directions skip the translation, hence (2, 0, 0) and not (3, 2, 3).
  EXPECT_TRUE(near(pose.transformDirection({0, 0, 1}), {2, 0, 0}, 1e-5f));
  EXPECT_TRUE(near(pose.inverse().transformPoint({3, 2, 3}), {0, 0, 1}, 1e-5f));

  // Elements are indexed column first, then row.
  const Mat4 product = pose * pose.inverse();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(product.m[c][r], c == r ? 1.0f : 0.0f, 1e-5f) << c << "," << r;
}

TEST(Mat4Pose, ASingularMatrixInvertsToIdentity) {
  // Zero scale in y loses the height, so no true inverse exists; the identity is the agreed
  // fallback, compared exactly.
  const Mat4 flat = Mat4::scale({1, 0, 1});
  const Mat4 inv = flat.inverse();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(inv.m[c][r], c == r ? 1.0f : 0.0f);
}

TEST(Mat4View, FlipsTheGamesForwardToMinusZ) {
  struct Case {
    const char* what;
    Vec3 eye;
    Quat rotation;
    Vec3 point;
    Vec3 expected;
  };
  // In the turned cases the eye is subtracted first: (15, 0, 0) is 5 units along the camera's +x
  // heading, so it lands at z = -5.
  const Case cases[] = {
      {"5 in front of a camera at the origin", {0, 0, 0}, Quat::identity(), {0, 0, 5}, {0, 0, -5}},
      {"to the camera's right stays +x", {0, 0, 0}, Quat::identity(), {1, 0, 5}, {1, 0, -5}},
      {"above stays +y", {0, 0, 0}, Quat::identity(), {0, 2, 5}, {0, 2, -5}},
      {"a camera at (10, 0, 0) looking along +x", {10, 0, 0}, Quat::euler(0, 90, 0), {15, 0, 0}, {0, 0, -5}},
      {"its right is world -z", {10, 0, 0}, Quat::euler(0, 90, 0), {10, 0, -1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(near(Mat4::viewFromPose(c.eye, c.rotation).transformPoint(c.point), c.expected, 1e-5f));
  }
}

TEST(Mat4Projection, MapsTheNearAndFarPlanesToTheDepthRange) {
  // A vertical field of view of 60 degrees, aspect 1.5, near plane 1 and far plane 100.
  const Mat4 p = Mat4::perspective(60, 1.5f, 1, 100);
  EXPECT_NEAR(p.transformPoint({0, 0, -1}).z, -1.0f, 1e-5f);
  // Reaching 1 here depends on transformPoint dividing by w, which is 100 at this depth.
  EXPECT_NEAR(p.transformPoint({0, 0, -100}).z, 1.0f, 1e-4f);
  // The top of the field of view at depth 1 is tan(30 deg) up.
  EXPECT_NEAR(p.transformPoint({0, 0.57735027f, -1}).y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace qm
