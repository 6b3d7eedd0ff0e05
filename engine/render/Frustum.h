#pragma once
// Runtime-internal: the six planes of a view volume, for culling bounding spheres and boxes.

#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace qm::render {

struct Frustum {
  Vec4 planes[6];  ///< (normal pointing inside, d): inside when dot(n, p) + d >= 0

  /// From an OpenGL clip matrix (projection * view).
  static Frustum fromMatrix(const Mat4& viewProjection);
  bool intersectsSphere(const Vec3& centre, float radius) const;
  bool intersectsBox(const Bounds& box) const;
};

}  // namespace qm::render
