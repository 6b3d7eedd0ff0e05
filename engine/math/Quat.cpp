#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace qm {

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
  const Vec3 n = axis.normalized();
  if (n.sqrLength() == 0.0f) return identity();
  const float half = degrees * math::kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float ex, float ey, float ez) {
  return angleAxis(ey, Vec3::up()) * angleAxis(ex, Vec3::right()) * angleAxis(ez, Vec3::forward());
}

namespace {

// Quaternion from the columns of a rotation matrix (the images of +x, +y and +z).
Quat fromBasis(const Vec3& c0, const Vec3& c1, const Vec3& c2) {
  const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
  const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
  const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

float wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r + 0.0f;  // -0 becomes +0
}

}  // namespace

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = forward.normalized();
  if (f.sqrLength() == 0.0f) return identity();
  Vec3 r = Vec3::cross(up, f).normalized();
  if (r.sqrLength() == 0.0f) {
    // Up and forward are parallel: any right axis perpendicular to forward will do.
    r = Vec3::cross(std::fabs(f.x) < 0.9f ? Vec3::right() : Vec3::forward(), f);
    r = Vec3::cross(f, r).normalized();
  }
  const Vec3 u = Vec3::cross(f, r);
  return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = from.normalized();
  const Vec3 b = to.normalized();
  if (a.sqrLength() == 0.0f || b.sqrLength() == 0.0f) return identity();
  const float d = Vec3::dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  if (d <= -1.0f + 1e-6f) {
    Vec3 axis = Vec3::cross(Vec3::right(), a);
    if (axis.sqrLength() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  const Vec3 c = Vec3::cross(a, b);
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::inverse(const Quat& q) {
  const float n = dot(q, q);
  if (n == 0.0f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat Quat::slerpUnclamped(const Quat& a, const Quat& b0, float t) {
  Quat b = b0;
  float cosom = dot(a, b);
  if (cosom < 0.0f) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float s0, s1;
  if (cosom > 0.9995f) {
    s0 = 1.0f - t;
    s1 = t;
  } else {
    const float omega = std::acos(cosom);
    const float sinom = std::sin(omega);
    s0 = std::sin((1.0f - t) * omega) / sinom;
    s1 = std::sin(t * omega) / sinom;
  }
  return Quat{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.normalized();
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) { return slerpUnclamped(a, b, math::clamp01(t)); }

Quat Quat::lerp(const Quat& a, const Quat& b0, float t) {
  t = math::clamp01(t);
  Quat b = b0;
  if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
}

float Quat::angle(const Quat& a, const Quat& b) {
  const float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * math::kRad2Deg;
}

Quat Quat::rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float a = angle(from, to);
  if (a == 0.0f) return to;
  return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / a));
}

Quat Quat::normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::operator*(const Vec3& v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  const Vec3 q{x, y, z};
  const Vec3 t = Vec3::cross(q, v) * 2.0f;
  return v + t * w + Vec3::cross(q, t);
}

Vec3 Quat::eulerAngles() const {
  const Quat q = normalized();
  // Matrix entries needed for R = Ry * Rx * Rz.
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  // Pitch by atan2 against cos(pitch) = |(m10, m11)| rather than by asin: asin loses the angle near +-90 degrees,
  // and a loose gimbal test there folded yaw and roll together for pitches that are still well defined (89.9 came
  // back as 90 with the roll moved into the yaw).
  const float cx = std::sqrt(m10 * m10 + m11 * m11);
  const float sx = -m12;
  float ex, ey, ez;
  if (cx > 5e-4f) {
    ex = std::atan2(sx, cx);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down (within 0.03 degrees): yaw and roll turn about the same axis; put it all into yaw.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    ex = sx > 0.0f ? math::kPi * 0.5f : -math::kPi * 0.5f;
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {wrap360(ex * math::kRad2Deg), wrap360(ey * math::kRad2Deg), wrap360(ez * math::kRad2Deg)};
}

void Quat::toAngleAxis(float& degrees, Vec3& axis) const {
  Quat q = normalized();
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  const float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  degrees = 2.0f * std::acos(math::clamp(q.w, -1.0f, 1.0f)) * math::kRad2Deg;
  axis = s < 1e-6f ? Vec3::right() : Vec3{q.x / s, q.y / s, q.z / s};
}

}  // namespace qm
