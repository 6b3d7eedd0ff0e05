#pragma once
// The rescue's hover point (see HoverPoint): the helicopter's body entering it starts the climb
// (RescueHeli::EnterLadderCheck).
//
// Engine calls: start (first active: the controller up its parents unless the data gives it), as HoverPoint.

#include "engine/core/Object.h"
#include "game/missions/types/HoverPoint.h"

class RescueHeli;

class LadderCheck : public HoverPoint {
 public:
  qm::Ref<RescueHeli> myMission;  ///< the controller (scene data, else up its parents)

 protected:
  void start() override;
  void reached() override;
};
