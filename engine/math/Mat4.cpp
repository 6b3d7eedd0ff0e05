/*
 * Builds pose, view and projection matrices and multiplies, inverts and applies them. Storage is
 * m[column][row], so a translation sits in m[3], and in a product the right-hand matrix acts
 * first. The builders start from a default Mat4, which is the identity, and write just the entries
 * that differ from it.
 */
#include "engine/math/Mat4.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace qm {

Mat4 Mat4::translation(const Vec3& t) {
  Mat4 r;
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Mat4 Mat4::scale(const Vec3& s) {
  Mat4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

Mat4 Mat4::rotation(const Quat& q0) {
  // A quaternion of another length would bring scale or skew into the columns. A near-zero one
  // becomes the identity here.
  const Quat q = q0.normalized();
  const Vec3 c0 = q * Vec3::right();
  const Vec3 c1 = q * Vec3::up();
  const Vec3 c2 = q * Vec3::forward();
  Mat4 r;
  r.m[0][0] = c0.x;
  r.m[0][1] = c0.y;
  r.m[0][2] = c0.z;
  r.m[1][0] = c1.x;
  r.m[1][1] = c1.y;
  r.m[1][2] = c1.z;
  r.m[2][0] = c2.x;
  r.m[2][1] = c2.y;
  r.m[2][2] = c2.z;
  return r;
}

// Scaling whole columns of the rotation equals rotation * scale, so s acts along the object's own
// axes before the turn. This gives translation * rotation * scale without two full matrix
// products.
Mat4 Mat4::trs(const Vec3& t, const Quat& q, const Vec3& s) {
  Mat4 r = rotation(q);
  for (int i = 0; i < 3; ++i) {
    r.m[0][i] *= s.x;
    r.m[1][i] *= s.y;
    r.m[2][i] *= s.z;
  }
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float n, float f) {
  // Cotangent of half the vertical field of view; 90 degrees gives 1. Dividing by aspect below
  // keeps pixels square.
  const float t = 1.0f / std::tan(fovYDegrees * math::kDeg2Rad * 0.5f);
  Mat4 r;
  r.m[0][0] = t / aspect;
  r.m[1][1] = t;
  // Together with m[3][2] this maps eye z = -n to depth -1 and z = -f to 1 after the divide. With
  // n = 1 and f = 3 the entries are -2 and -3: z = -3 gives 6 - 3 = 3, and over w = 3 that is 1. n
  // and f must differ.
  r.m[2][2] = (f + n) / (n - f);
  // Copies -z into w, so the later divide shrinks things with distance.
  r.m[2][3] = -1.0f;
  r.m[3][2] = 2.0f * f * n / (n - f);
  // Clears the identity's 1, which would otherwise be added to w.
  r.m[3][3] = 0.0f;
  return r;
}

// Maps the box linearly onto -1..1 and leaves w at 1. With l = 0 and rt = 800, x = 800 gives 2 - 1
// = 1. Opposite planes must not coincide.
Mat4 Mat4::orthographic(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  r.m[0][0] = 2.0f / (rt - l);
  r.m[1][1] = 2.0f / (t - b);
  r.m[2][2] = -2.0f / (f - n);
  r.m[3][0] = -(rt + l) / (rt - l);
  r.m[3][1] = -(t + b) / (t - b);
  r.m[3][2] = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::viewFromPose(const Vec3& position, const Quat& rotation) {
  // Inverse of the camera pose, then flip z: the game's frame is left-handed, OpenGL's eye space right-handed.
  const Mat4 invRot = Mat4::rotation(Quat::inverse(rotation));
  // Undoing a pose reverses its order: the position is subtracted first, then the rotation is
  // undone.
  const Mat4 view = invRot * Mat4::translation(-position);
  // The flip stands on the left so that it acts last, in eye space. For an unrotated camera at the
  // origin, (0, 0, 5) becomes (0, 0, -5).
  return Mat4::scale({1, 1, -1}) * view;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      // Column c of the result is this matrix applied to column c of o.
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vec4 Mat4::operator*(const Vec4& v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
  const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1.0f};
  // Pose matrices give w = 1, so the divide changes nothing. A projection gives 0 for a point in
  // the eye's plane, and 1 stands in to avoid dividing by zero.
  const float w = r.w != 0.0f ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

Vec3 Mat4::transformDirection(const Vec3& d) const {
  // With w = 0 the translation column m[3] drops out.
  const Vec4 r = *this * Vec4{d.x, d.y, d.z, 0.0f};
  return {r.x, r.y, r.z};
}

Mat4 Mat4::transposed() const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
  return r;
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion on the flat column-major array.
  const float* a = &m[0][0];
  float inv[16];
  // inv receives the cofactors already transposed. The same formulas serve row-major and
  // column-major arrays, since transposing and inverting can be swapped.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Expands along a[0..3], whose cofactors sit at 0, 4, 8 and 12 because of that transposition.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, so very small scales count as singular too: a uniform scale of 1e-7 has
  // determinant 1e-21.
  if (std::fabs(det) < 1e-20f) return identity();
  Mat4 r;
  float* o = &r.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
  return r;
}

float Mat4::maxAxisScale() const {
  // Leaves out m[c][3] and the translation column, neither of which carries axis scale.
  auto len2 = [&](int c) { return m[c][0] * m[c][0] + m[c][1] * m[c][1] + m[c][2] * m[c][2]; };
  return std::sqrt(std::max({len2(0), len2(1), len2(2)}));
}

}  // namespace qm
