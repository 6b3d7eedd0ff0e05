#pragma once
// The flying cow's hover point (see HoverPoint): the helicopter's body entering it hooks the cow
// (FlyingCowMission::EnterLadderCheck).
//
// Engine calls: start (first active: the controller up its parents unless the data gives it), as HoverPoint.

#include "engine/core/Object.h"
#include "game/missions/types/HoverPoint.h"

class FlyingCowMission;

class LadderCheck1 : public HoverPoint {
 public:
  qm::Ref<FlyingCowMission> myMission;  ///< the controller (scene data, else up its parents)

 protected:
  void start() override;
  void reached() override;
};
