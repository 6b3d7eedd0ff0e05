/*
 * Converts driver inputs into per-wheel steering, motor and brake values. Each setInputs() call
 * clamps the inputs, collects the child wheels afresh, sorts them into front and rear against the
 * centre of mass, and writes all three values to every wheel found.
 */
#include "engine/physics/VehicleDrive.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"

namespace qm {

QM_COMPONENT(VehicleDrive, Component) { VehicleDrive::describe(type); }

void VehicleDrive::describe(TypeBuilder<VehicleDrive>& type) {
  type.field("maxMotorTorque", &VehicleDrive::maxMotorTorque_);
  type.field("maxBrakeTorque", &VehicleDrive::maxBrakeTorque_);
  type.field("maxSteerAngle", &VehicleDrive::maxSteerAngle_);
  type.field("poweredWheels", &VehicleDrive::poweredWheels_);
}

void VehicleDrive::findWheels() {
  wheels_.clear();
  std::vector<WheelCollider*> found = gameObject().getComponentsInChildren<WheelCollider>();
  // Sorting by instance id gives a repeatable order, independent of how the hierarchy is walked.
  std::sort(found.begin(), found.end(),
            [](const WheelCollider* a, const WheelCollider* b) { return a->instanceId() < b->instanceId(); });
  for (WheelCollider* w : found) wheels_.emplace_back(w);
}

void VehicleDrive::setInputs(float throttle, float steering, float brake) {
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
  steering_ = std::clamp(steering, -1.0f, 1.0f);
  brake_ = std::clamp(brake, 0.0f, 1.0f);
  findWheels();
  const Body* body = gameObject().getComponent<Body>();
  const float centre = body ? body->centerOfMass().z : 0.0f;
  const auto drive = poweredWheels();
  for (const Ref<WheelCollider>& ref : wheels_) {
    WheelCollider& w = *ref;
    // The mount point goes from wheel space through world space into the vehicle's space, so
    // nested or rotated wheel objects compare correctly.
    const float z = transform().inverseTransformPoint(w.transform().transformPoint(w.center())).z;
    const bool front = z > centre;
    // For Rear the inner comparison is false, so it equals front only on rear wheels. A wheel
    // exactly at the centre counts as rear.
    const bool powered = drive == DriveWheels::All || (drive == DriveWheels::Front) == front;
    // Unsteered and unpowered wheels get an explicit 0, which clears values left from earlier
    // settings.
    w.setSteerAngle(front ? steering_ * maxSteerAngle_ : 0.0f);
    w.setMotorTorque(powered ? throttle_ * maxMotorTorque_ : 0.0f);
    w.setBrakeTorque(brake_ * maxBrakeTorque_);
  }
}

}  // namespace qm
