#pragma once
// Runtime-internal: small helpers on model matrices (normal transform, bounding-sphere scale).

#include <algorithm>
#include <cmath>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace qm::render {

/// The normal transform of a model matrix's 3x3 part (its cofactor matrix, which is the inverse transpose up to
/// scale and works for any scale), its determinant and its largest axis scale.
struct Mat3Normal {
  Vec3 c0, c1, c2;
  float determinant = 1.0f;
  float maxScale = 1.0f;

  explicit Mat3Normal(const Mat4& m) {
    const Vec3 a{m.m[0][0], m.m[0][1], m.m[0][2]};
    const Vec3 b{m.m[1][0], m.m[1][1], m.m[1][2]};
    const Vec3 c{m.m[2][0], m.m[2][1], m.m[2][2]};
    c0 = Vec3::cross(b, c);
    c1 = Vec3::cross(c, a);
    c2 = Vec3::cross(a, b);
    determinant = Vec3::dot(a, c0);
    maxScale = std::sqrt(std::max({a.sqrLength(), b.sqrLength(), c.sqrLength()}));
  }
  Vec3 apply(const Vec3& n) const {
    const Vec3 r = c0 * n.x + c1 * n.y + c2 * n.z;
    return (determinant < 0.0f ? -r : r).normalized();
  }
};

/// Largest axis scale of a model matrix (a bounding sphere's radius grows by it).
inline float maxAxisScale(const Mat4& m) {
  auto len2 = [&](int c) { return m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]; };
  return std::sqrt(std::max({len2(0), len2(1), len2(2)}));
}

}  // namespace qm::render
