/*
 * Builds and combines 3x3 matrices stored as m[row][column]. Rotations, linear parts and cofactors
 * all go through fromColumns, which lays column vectors out in that order, while determinant,
 * cofactor and maxColumnLength read the columns back.
 */
#include "engine/math/Mat3.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mat4.h"

namespace qm {

Mat3 Mat3::diagonal(const Vec3& d) {
  Mat3 r;
  r.m[0][0] = d.x;
  r.m[1][1] = d.y;
  r.m[2][2] = d.z;
  return r;
}

// Each column is the image of one axis, so the matrix times v equals q * v. Unlike Mat4::rotation,
// q is used as given, without normalising.
Mat3 Mat3::rotation(const Quat& q) { return fromColumns(q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()); }

Mat3 Mat3::fromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2) {
  Mat3 r;
  for (int i = 0; i < 3; ++i) {
    r.m[i][0] = c0[i];
    r.m[i][1] = c1[i];
    r.m[i][2] = c2[i];
  }
  return r;
}

Mat3 Mat3::linearPart(const Mat4& m) {
  // Mat4 is column-major: m.m[c] is column c.
  return fromColumns({m.m[0][0], m.m[0][1], m.m[0][2]}, {m.m[1][0], m.m[1][1], m.m[1][2]},
                     {m.m[2][0], m.m[2][1], m.m[2][2]});
}

Mat3 Mat3::operator*(const Mat3& o) const {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  return r;
}

Mat3 Mat3::operator+(const Mat3& o) const {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][j] + o.m[i][j];
  return r;
}

Mat3 Mat3::operator*(float s) const {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][j] * s;
  return r;
}

Vec3 Mat3::operator*(const Vec3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat3 Mat3::transposed() const {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
  return r;
}

// Scalar triple product a · (b × c); for diagonal (2, 3, 4) that is 2 * 12 = 24.
float Mat3::determinant() const { return Vec3::dot(column(0), Vec3::cross(column(1), column(2))); }

Mat3 Mat3::cofactor() const {
  // With columns a, b, c the cofactor matrix has columns b × c, c × a, a × b.
  const Vec3 a = column(0), b = column(1), c = column(2);
  // Diagonal (2, 3, 4) gives diagonal (12, 8, 6), the determinant 24 over each scale, yet nothing
  // is divided.
  return fromColumns(Vec3::cross(b, c), Vec3::cross(c, a), Vec3::cross(a, b));
}

float Mat3::maxColumnLength() const {
  // Squared lengths order the same way as lengths, so one square root is enough.
  return std::sqrt(std::max({column(0).sqrLength(), column(1).sqrLength(), column(2).sqrLength()}));
}

}  // namespace qm
