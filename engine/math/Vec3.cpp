/*
 * Vec3 operations that need more than one line of arithmetic: limited steps, angles, projections
 * and damping. Tiny inputs are caught before each division, so angle() and project() give zero for
 * them.
 */
#include "engine/math/Vec3.h"

#include <algorithm>

#include "engine/math/Scalar.h"

namespace qm {

Vec3 Vec3::lerp(const Vec3& a, const Vec3& b, float t) { return lerpUnclamped(a, b, math::clamp01(t)); }

Vec3 Vec3::moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = d.length();
  // The zero test protects the division below when maxDelta is negative and the points coincide.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float Vec3::angle(const Vec3& from, const Vec3& to) {
  const float denom = std::sqrt(from.sqrLength() * to.sqrLength());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  const float d = math::clamp(dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * math::kRad2Deg;
}

float Vec3::signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float a = angle(from, to);
  // From forward to right about up, the cross product is +y, so the angle is +90.
  const float s = dot(axis, cross(from, to));
  return s < 0.0f ? -a : a;
}

Vec3 Vec3::project(const Vec3& v, const Vec3& onNormal) {
  const float n = onNormal.sqrLength();
  if (n < 1e-15f) return {};
  return onNormal * (dot(v, onNormal) / n);
}

Vec3 Vec3::projectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - project(v, planeNormal); }

Vec3 Vec3::clampLength(const Vec3& v, float maxLength) {
  const float l2 = v.sqrLength();
  if (l2 <= maxLength * maxLength) return v;
  // Reached only when l2 exceeds a square, so the root is never zero.
  return v * (maxLength / std::sqrt(l2));
}

Vec3 Vec3::min(const Vec3& a, const Vec3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Vec3::max(const Vec3& a, const Vec3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Vec3 Vec3::smoothDamp(const Vec3& current, const Vec3& target0, Vec3& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 originalTarget = target0;
  // Capping the length of the whole vector keeps its direction, which a cap per axis would bend.
  Vec3 change = clampLength(current - target0, maxSpeed * smoothTime);
  const Vec3 target = current - change;
  const Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * e;
  Vec3 out = target + (change + temp) * e;
  // Passing the target would make the spring ring: stop exactly on it instead.
  if (dot(originalTarget - current, out - originalTarget) > 0.0f) {
    out = originalTarget;
    velocity = {};
  }
  return out;
}

}  // namespace qm
