/*
 * Checks the 3x3 part taken from a 4x4 pose, and the cofactor matrix used to carry normals through
 * it. The first test compares it with the pose's own direction transform; the second pushes a
 * face's normal and edges through scaled, mirrored and flattened matrices and expects them to stay
 * at right angles.
 */
#include "engine/math/Mat3.h"

#include <gtest/gtest.h>

#include "engine/math/Mat4.h"
#include "tests/engine/math/MathExpect.h"

namespace qm {
namespace {

using test::near;

TEST(Mat3, TheLinearPartOfAPoseDropsTheTranslationAndMatchesItsDirections) {
  const Mat4 pose = Mat4::trs({7, -3, 2}, Quat::euler(30, 45, 10), {1, 2, 3});
  const Mat3 linear = Mat3::linearPart(pose);
  for (const Vec3& d : {Vec3::right(), Vec3::up(), Vec3::forward(), Vec3{1, -2, 0.5f}})
    EXPECT_TRUE(near(linear * d, pose.transformDirection(d), 1e-5f)) << test::text(d);
  // 1 * 2 * 3 = 6.
  EXPECT_NEAR(linear.determinant(), 6.0f, 1e-4f) << "a rotation keeps the volume the scale gives";
  EXPECT_NEAR(linear.maxColumnLength(), 3.0f, 1e-5f);
  EXPECT_NEAR(pose.maxAxisScale(), 3.0f, 1e-5f);
}

TEST(Mat3, TheCofactorKeepsNormalsPerpendicularUnderAnyScale) {
  struct Case {
    const char* what;
    Vec3 scale;
    bool mirrored;
  };
  const Case cases[] = {
      {"uniform", {2, 2, 2}, false},
      {"squashed flat along y, stretched along x", {4, 0.25f, 1}, false},
      {"mirrored in x", {-1, 1, 1}, true},
      {"collapsed to a plane: the cofactor still exists", {1, 0, 1}, false},
  };
  // A slanted face: its normal against two edge directions lying in it.
  const Vec3 normal = Vec3{1, 1, 0}.normalized();
  // Both edges have a zero dot product with the normal before any transform.
  const Vec3 edge1{1, -1, 0}, edge2{0, 0, 1};
  for (const Case& c : cases) {
    const Mat3 linear = Mat3::linearPart(Mat4::trs({}, Quat::euler(0, 20, 0), c.scale));
    // Multiplying the normal by the matrix itself would fail under uneven scale. With scale (4,
    // 0.25, 1), leaving out the turn, (1, 1, 0) goes to (4, 0.25, 0) and edge1 to (4, -0.25, 0),
    // whose dot product is about 15.9. The cofactor gives (0.25, 4, 0), and the dot product is 0.
    const Vec3 n = linear.cofactor() * normal;
    EXPECT_NEAR(Vec3::dot(n, linear * edge1), 0.0f, 1e-5f) << c.what;
    EXPECT_NEAR(Vec3::dot(n, linear * edge2), 0.0f, 1e-5f) << c.what;
    EXPECT_EQ(linear.determinant() < 0.0f, c.mirrored) << c.what;
    if (c.scale.y != 0.0f) {
      // cofactorᵀ · M = det · identity: the cofactor is the inverse transpose up to the determinant.
      const Mat3 p = linear.cofactor().transposed() * linear;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          EXPECT_NEAR(p.m[i][j], i == j ? linear.determinant() : 0.0f, 1e-4f) << c.what << " " << i << "," << j;
    }
  }
}

}  // namespace
}  // namespace qm
