#pragma once
// Rotation quaternion (x, y, z, w). Frame: +x right, +y up, +z forward. Positive yaw (about y) turns +z towards +x,
// positive pitch (about x) turns +z towards -y (nose down), positive roll (about z) turns +x towards +y.
// `a * b` applies b first, then a. Euler angles are degrees, applied z first, then x, then y, about fixed axes
// (q = qy * qx * qz); read back into [0, 360) with pitch in [0, 90] or [270, 360).

#include "engine/math/Vec3.h"

namespace qm {

struct Quat {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  /// Rotation by `degrees` about `axis` (normalised here).
  static Quat angleAxis(float degrees, const Vec3& axis);
  static Quat euler(float x, float y, float z);
  static Quat euler(const Vec3& e) { return euler(e.x, e.y, e.z); }
  /// Rotation whose +z points along forward and whose +y is as close to up as possible; identity for a zero forward.
  static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
  /// Shortest rotation taking direction `from` to direction `to`.
  static Quat fromToRotation(const Vec3& from, const Vec3& to);
  static Quat inverse(const Quat& q);
  /// Spherical interpolation the shorter way, t clamped to [0, 1].
  static Quat slerp(const Quat& a, const Quat& b, float t);
  static Quat slerpUnclamped(const Quat& a, const Quat& b, float t);
  /// Normalised linear interpolation the shorter way, t clamped to [0, 1].
  static Quat lerp(const Quat& a, const Quat& b, float t);
  /// Turns from towards to by at most maxDegrees.
  static Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
  /// Angle in degrees between two rotations, 0..180.
  static float angle(const Quat& a, const Quat& b);
  static constexpr float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  /// Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  Quat normalized() const;
  /// Rotation axis (unit) and angle in degrees (0..360).
  void toAngleAxis(float& degrees, Vec3& axis) const;

  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(const Vec3& v) const;
  constexpr bool operator==(const Quat&) const = default;
};

}  // namespace qm
