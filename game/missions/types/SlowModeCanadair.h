#pragma once
// The firefighting mission's slow zone (a trigger volume below "Mission"): the speed is capped while the helicopter
// is inside. The helicopter has several colliders on its layer; the zone is left when the last of them has gone.
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter / onTriggerExit (after a
// physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/missions/types/HelicopterZone.h"

class CanadairMain;

class SlowModeCanadair : public HelicopterZone {
 public:
  qm::Ref<CanadairMain> myMission;  ///< the controller up its parents
 protected:
  void start() override;
  void entered() override;
  void emptied() override;
};
