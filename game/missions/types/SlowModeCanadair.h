#pragma once
// The firefighting mission's slow zone (a trigger volume below "Mission"): the speed is capped while the helicopter
// is inside. The helicopter has several colliders on its layer; the zone is left when the last of them has gone.
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter / onTriggerExit (after a
// physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class CanadairMain;

class SlowModeCanadair : public qm::Behaviour {
 public:
  qm::Ref<CanadairMain> myMission;  ///< the controller up its parents
  int nbCol = 0;                    ///< the helicopter's colliders inside
  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;

 protected:
  void start() override;
};
