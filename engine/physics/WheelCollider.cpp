/*
 * Holds a wheel's settings and the readings the physics step leaves in it, and derives the
 * friction value and the visible pose from them. The wheel forces are not computed here: enabling
 * registers the wheel with the world's physics state, which is a friend and writes the private
 * step state directly. Disabling takes it out again.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace qm {

QM_STRUCT(WheelFrictionCurve) {
  type.field("extremumSlip", &WheelFrictionCurve::extremumSlip);
  type.field("extremumValue", &WheelFrictionCurve::extremumValue);
  type.field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
  type.field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
  type.field("stiffness", &WheelFrictionCurve::stiffness);
}

QM_COMPONENT(WheelCollider, Component) { WheelCollider::describe(type); }

void WheelCollider::describe(TypeBuilder<WheelCollider>& type) {
  type.field("radius", &WheelCollider::radius_);
  type.field("suspensionDistance", &WheelCollider::suspensionDistance_);
  type.field("suspensionSpring", &WheelCollider::suspensionSpring_);
  type.field("mass", &WheelCollider::mass_);
  type.field("wheelDampingRate", &WheelCollider::wheelDampingRate_);
  type.field("center", &WheelCollider::center_);
  type.field("forwardFriction", &WheelCollider::forwardFriction_);
  type.field("sidewaysFriction", &WheelCollider::sidewaysFriction_);
  type.field("motorTorque", &WheelCollider::motorTorque_);
  type.field("brakeTorque", &WheelCollider::brakeTorque_);
  type.field("steerAngle", &WheelCollider::steerAngle_);
}

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  // With the default curve a slip of 0.2 is half of 0.4 and gives 0.5. An extremum slip of 0 would
  // divide by zero, so the peak value is returned instead.
  if (s <= extremumSlip) return extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
  if (s >= asymptoteSlip) return asymptoteValue;
  // Reaching this line means s lies strictly between the two slips, so the divisor is positive.
  // With the defaults, slip 0.6 gives t = 0.5 and a value of 0.75.
  const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  return extremumValue + (asymptoteValue - extremumValue) * t;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

Body* WheelCollider::attachedBody() const { return gameObject().getComponentInParent<Body>(); }

Pose WheelCollider::worldPose() const {
  const Transform& t = transform();
  const Vec3 up = t.up();
  // Distance the wheel hangs below its mount: travel 0.3 with compression 0.1 leaves 0.2. In the
  // air compression() is 0, so the wheel hangs at full travel.
  const float drop = suspensionDistance_ - compression();
  const Vec3 position = t.transformPoint(center_) - up * drop;
  const Quat steer = Quat::angleAxis(steerAngle_, Vec3::up());
  const Quat spin = Quat::angleAxis(spinAngle_, Vec3::right());
  // Applied right to left: spin about the axle first, then steering, then the object's rotation.
  // Swapping the first two would make the steered wheel wobble around an unsteered axle.
  return {position, t.rotation() * steer * spin};
}

void WheelCollider::onEnable() {
  // A world without a PhysicsWorld is allowed; the wheel is then simply not registered.
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->impl().addWheel(*this);
}

void WheelCollider::onDisable() {
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->impl().removeWheel(*this);
  // Makes compression() return 0 and getGroundHit() return false while disabled, instead of
  // reporting the last contact.
  grounded_ = false;
}

}  // namespace qm
