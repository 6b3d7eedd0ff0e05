/*
 * Registers the hinge's settings, along with the limit and spring structs they use, and reports
 * changes of axis and limits to Joint::changed. The angle is not stored here but asked of the
 * owner of the joint's record.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/WorldImpl.h"

namespace qm {

QM_STRUCT(JointLimits) {
  type.field("min", &JointLimits::min);
  type.field("max", &JointLimits::max);
}

QM_STRUCT(JointSpring) {
  type.field("spring", &JointSpring::spring);
  type.field("damper", &JointSpring::damper);
  type.field("targetPosition", &JointSpring::targetPosition);
}

QM_COMPONENT(HingeJoint, Joint) { HingeJoint::describe(type); }

void HingeJoint::describe(TypeBuilder<HingeJoint>& type) {
  type.field("axis", &HingeJoint::axis_);
  type.field("useLimits", &HingeJoint::useLimits_);
  type.field("limits", &HingeJoint::limits_);
  type.field("useSpring", &HingeJoint::useSpring_);
  type.field("spring", &HingeJoint::spring_);
}

void HingeJoint::setAxis(const Vec3& localAxis) {
  axis_ = localAxis;
  // The angle is measured about this axis from the rest pose, so a new axis takes a new rest pose.
  changed(true);
}

void HingeJoint::setUseLimits(bool on) {
  useLimits_ = on;
  changed(false);
}

void HingeJoint::setLimits(const JointLimits& l) {
  limits_ = l;
  changed(false);
}

float HingeJoint::angle() const { return rec() ? rec()->owner->hingeAngle(*this) : 0.0f; }

}  // namespace qm
