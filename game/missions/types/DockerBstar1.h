#pragma once
// A star pickup of the flying-cow mission (below "Mission"): the helicopter takes it once, and the controller counts
// it (FlyingCowMission::getStar).
//
// Engine calls: start (first active: the controller up its parents unless the data gives it), onTriggerEnter (after
// a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class FlyingCowMission;

class DockerBstar1 : public qm::Behaviour {
 public:
  qm::Ref<FlyingCowMission> myWaterLand;  ///< the controller (scene data, else up its parents)
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
