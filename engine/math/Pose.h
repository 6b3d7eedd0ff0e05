#pragma once
// A rigid pose: a position and a rotation, no scale. Used for body poses, joint frames and render interpolation.

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace qm {

struct Pose {
  Vec3 position;  ///< m
  Quat rotation;

  constexpr Pose() = default;
  constexpr Pose(const Vec3& p, const Quat& q) : position(p), rotation(q) {}

  /// `a * b`: the pose b, given in a's frame, expressed in the frame a is given in (b first, then a).
  Pose operator*(const Pose& o) const {
    return {position + rotation * o.position, (rotation * o.rotation).normalized()};
  }
  Pose inverse() const {
    const Quat inv = Quat::inverse(rotation);
    return {inv * (-position), inv};
  }
  Vec3 transformPoint(const Vec3& p) const { return position + rotation * p; }
  Vec3 inverseTransformPoint(const Vec3& p) const { return Quat::inverse(rotation) * (p - position); }

  /// Position lerp and rotation slerp, t clamped to [0, 1].
  static Pose lerp(const Pose& a, const Pose& b, float t) {
    return {Vec3::lerp(a.position, b.position, t), Quat::slerp(a.rotation, b.rotation, t)};
  }
};

}  // namespace qm
