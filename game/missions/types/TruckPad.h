#pragma once
// The landing surface of the moving-deck landing (a collider below the TruckMain pad, over the "H"): while the
// helicopter touches it, the controller is told each physics step (TruckMain::padContact), so that a touchdown on
// the pad, and only there, lands the mission.
//
// Engine calls: start (first active: the controller up its parents), onTriggerStay and onCollisionStay (after a
// physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class TruckMain;

class TruckPad : public qm::Behaviour {
 public:
  qm::Ref<TruckMain> myMission;  ///< the controller up its parents

  void onTriggerStay(qm::Collider& other) override;
  void onCollisionStay(const qm::Collision& collision) override;

 protected:
  void start() override;
};
