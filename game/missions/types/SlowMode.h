#pragma once
// The rescue's slow zone (a trigger volume below "Mission"): the helicopter entering it starts the slow approach to
// the hover point (RescueHeli::EnterSlowMode).
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class RescueHeli;

class SlowMode : public qm::Behaviour {
 public:
  qm::Ref<RescueHeli> myMission;  ///< the controller up its parents
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
