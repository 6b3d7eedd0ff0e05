#pragma once
// Runtime-internal: where objects are drawn this frame. Objects carrying an InterpolatedTransform, and bodies with
// interpolation on, are drawn between their last two fixed-step poses; their descendants move with them.

#include <unordered_map>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace qm {

class Body;
class Transform;
class World;
struct Time;

namespace render {

/// (time − fixedTime) / fixedDeltaTime, in 0..1; 1 inside a fixed step (the pose just computed).
float interpolationAlpha(const Time& time);

/// The rigid correction from an anchor's current pose to its drawn pose (identity when not interpolated).
struct PoseDelta {
  Vec3 position;  ///< drawn = rotation * (current - anchorPosition) + position
  Quat rotation;
  Vec3 anchorPosition;
  bool identity = true;
  Vec3 applyPoint(const Vec3& p) const { return identity ? p : position + rotation * (p - anchorPosition); }
  Quat applyRotation(const Quat& q) const { return identity ? q : (rotation * q).normalized(); }
  Mat4 matrix() const;
};

/// The drawn pose of one object, found by walking up to its nearest interpolated ancestor (single queries).
void drawnPose(const Transform& t, Vec3& position, Quat& rotation);

/// Drawn poses for a whole frame: anchors are collected once, their subtrees mapped.
class PoseResolver {
 public:
  /// `bodies`: the world's bodies (those with interpolation on are used).
  void begin(World& world, const std::vector<Body*>& bodies);
  /// The delta of the nearest interpolated ancestor (or self), identity when none.
  const PoseDelta& deltaFor(const Transform& t) const;
  bool anyAnchors() const { return !byTransform_.empty(); }

 private:
  std::vector<PoseDelta> deltas_;
  std::unordered_map<const Transform*, std::size_t> byTransform_;
  PoseDelta identity_;
};

}  // namespace render
}  // namespace qm
