#pragma once
// The storm mission's pickup zone (a trigger volume below "Mission", around the bottles): the helicopter entering it
// calls TempestMain::EnterSlowMode; the last of its layer-8 colliders leaving calls ExitSlowMode (the helicopter
// has several colliders on that layer, each counted in nbCol).
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter / onTriggerExit (after a
// physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/missions/types/HelicopterZone.h"

class TempestMain;

class TempestSlowmode : public HelicopterZone {
 public:
  qm::Ref<TempestMain> myMission;  ///< the controller up its parents

 protected:
  void start() override;
  void entered() override;
  void emptied() override;
};
