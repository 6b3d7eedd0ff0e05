#pragma once
// A star pickup of the firefighting mission (below "Mission"): the helicopter takes it once and the controller
// counts it (CanadairMain::getStar).
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class CanadairMain;

class CanadairStar : public qm::Behaviour {
 public:
  qm::Ref<CanadairMain> myMission;  ///< the controller up its parents
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
