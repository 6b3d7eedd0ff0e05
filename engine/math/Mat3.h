#pragma once
// Row-major 3x3 matrix (m[row][column]): inertia tensors and the linear part of a model matrix. Vectors are
// columns: v' = M * v.

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace qm {

struct Mat4;

struct Mat3 {
  float m[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

  static Mat3 diagonal(const Vec3& d);
  static Mat3 rotation(const Quat& q);
  /// The matrix whose columns are c0, c1, c2.
  static Mat3 fromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2);
  /// The upper-left 3x3 of a pose matrix: rotation and scale without the translation.
  static Mat3 linearPart(const Mat4& m);

  Mat3 operator*(const Mat3& o) const;
  Mat3 operator+(const Mat3& o) const;
  Mat3 operator*(float s) const;
  Vec3 operator*(const Vec3& v) const;
  Mat3 transposed() const;
  Vec3 column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
  float determinant() const;
  /// The cofactor matrix: the inverse transpose times the determinant. Normals transformed by it stay
  /// perpendicular to their surface under any scale (it exists even for a singular matrix); a negative determinant
  /// flips them, which the caller undoes.
  Mat3 cofactor() const;
  /// The longest column (the largest axis scale of a linear part).
  float maxColumnLength() const;
};

}  // namespace qm
