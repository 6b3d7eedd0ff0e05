#pragma once
// A star pickup of a star run (below "Mission"): the helicopter takes it once (its object switches off) and the
// run's controller counts it (StarRunMission::getStar). ParcoursStar and ParkingStar are its two kinds.
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class StarRunMission;

class StarRunPickup : public qm::Behaviour {
 public:
  qm::Ref<StarRunMission> myMission;  ///< the controller up its parents
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};

/// The star course's pickup (ParcoursMain).
class ParcoursStar : public StarRunPickup {};
/// The parking run's pickup (ParkingMain).
class ParkingStar : public StarRunPickup {};
