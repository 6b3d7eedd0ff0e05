#pragma once
// Shows a wheel of a vehicle driven by the generic vehicle (VehicleDrive): each frame the visible wheel takes the
// pose of the wheel collider on this object (spun, steered, at the suspension's height). The road cars' wheels do
// this as part of their tyre work (WheelLighto).
//
// Engine calls: awake (creation: the collider), update (each frame: the visible wheel).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class WheelCollider;
}

class WheelModelFollow : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> wheelModel;        ///< the visible wheel (scene data)
  qm::Ref<qm::WheelCollider> wheelCollider;  ///< on this object, found at creation

 protected:
  void awake() override;
  void update() override;
};
