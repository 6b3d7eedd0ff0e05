#pragma once
// Column-major 4x4 matrix (m[column][row]) for poses and projections. Points are columns: p' = M * p.

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace qm {

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 identity() { return {}; }
  static Mat4 translation(const Vec3& t);
  static Mat4 scale(const Vec3& s);
  static Mat4 rotation(const Quat& q);
  /// Translation * rotation * scale.
  static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
  /// OpenGL clip-space projection (right-handed eye space looking down -z, depth -1..1).
  static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  /// View matrix for OpenGL from a camera pose in the game's frame: world -> eye, with z flipped so that the camera's
  /// forward (+z in the game) becomes -z in eye space.
  static Mat4 viewFromPose(const Vec3& position, const Quat& rotation);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(const Vec4& v) const;
  Vec3 transformPoint(const Vec3& p) const;      ///< with the perspective divide
  Vec3 transformDirection(const Vec3& d) const;  ///< ignores translation
  Mat4 inverse() const;                          ///< general inverse; identity when singular
  Mat4 transposed() const;
  /// The largest axis scale: the length of the longest of the first three columns (a bounding sphere's radius grows
  /// by it).
  float maxAxisScale() const;
  const float* data() const { return &m[0][0]; }
};

}  // namespace qm
