#pragma once
// A hinge: the body turns about `axis` through `anchor` relative to its connected body, optionally within limits
// and pulled by a spring.
//
// The angle is the rotation of this body relative to the connected one about the axis (degrees, the sense of
// Quat::angleAxis), 0 at the rest pose.

#include "engine/physics/Joint.h"
#include "engine/physics/JointSpring.h"

namespace qm {

/// Angle limits in degrees (min ≤ max).
struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
};

class HingeJoint final : public Joint {
 public:
  static void describe(TypeBuilder<HingeJoint>& type);

  const Vec3& axis() const { return axis_; }
  void setAxis(const Vec3& localAxis);  ///< in the object's local space
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  const JointLimits& limits() const { return limits_; }
  void setLimits(const JointLimits& l);
  bool useSpring() const { return useSpring_; }
  void setUseSpring(bool on) { useSpring_ = on; }
  const JointSpring& spring() const { return spring_; }
  void setSpring(const JointSpring& s) { spring_ = s; }

  /// Degrees; 0 until the joint is built.
  float angle() const;

 private:
  friend struct physics::detail::WorldImpl;
  Vec3 axis_{1.0f, 0.0f, 0.0f};
  bool useLimits_ = false;
  JointLimits limits_;
  bool useSpring_ = false;
  JointSpring spring_;
};

}  // namespace qm
