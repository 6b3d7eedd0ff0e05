#pragma once
// A star pickup on the rescue's way back (below "Mission", usually in its Star2 group): the helicopter takes it
// once, and the controller counts it (RescueHeli::getStar).
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class RescueHeli;

class RescueHeliStar : public qm::Behaviour {
 public:
  qm::Ref<RescueHeli> myMission;  ///< the controller up its parents
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
