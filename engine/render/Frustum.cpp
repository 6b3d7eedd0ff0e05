/*
 * Turns a clip matrix into six inward-facing planes and tests spheres and boxes against them one
 * plane at a time, so a volume near a corner may pass although it lies outside.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace qm::render {

Frustum Frustum::fromMatrix(const Mat4& m) {
  auto row = [&](int r) { return Vec4{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](const Vec4& a, const Vec4& b, float s) {
    return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
  };
  Frustum f;
  f.planes[0] = add(r3, r0, 1.0f);   // left
  f.planes[1] = add(r3, r0, -1.0f);  // right
  f.planes[2] = add(r3, r1, 1.0f);   // bottom
  f.planes[3] = add(r3, r1, -1.0f);  // top
  f.planes[4] = add(r3, r2, 1.0f);   // near
  f.planes[5] = add(r3, r2, -1.0f);  // far
  for (Vec4& p : f.planes) {
    // Unit normals make the plane result a true distance, which the sphere test compares with the
    // radius. At distance -1, radius 2 is kept and radius 0.5 is culled.
    const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (len > 0.0f) p = {p.x / len, p.y / len, p.z / len, p.w / len};
  }
  return f;
}

bool Frustum::intersectsSphere(const Vec3& c, float r) const {
  for (const Vec4& p : planes)
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
  return true;
}

bool Frustum::intersectsBox(const Bounds& b) const {
  for (const Vec4& p : planes) {
    // The box corner farthest along the plane normal.
    const Vec3 v{p.x >= 0.0f ? b.max.x : b.min.x, p.y >= 0.0f ? b.max.y : b.min.y, p.z >= 0.0f ? b.max.z : b.min.z};
    // If even this corner is behind the plane, so is the whole box.
    if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace qm::render
