#pragma once
// A star pickup of the arrest mission (below "Mission"): the helicopter takes it once, and the controller counts it
// (RadarMain::getStar).
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class RadarMain;

class RadarStar : public qm::Behaviour {
 public:
  qm::Ref<RadarMain> myMission;  ///< the controller up its parents
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
