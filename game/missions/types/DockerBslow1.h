#pragma once
// A slow zone of the flying-cow mission (a trigger volume below "Mission"): the helicopter entering it calls
// FlyingCowMission::EnterSlowMode(ID); ID 0 is the zone at the cow (it caps the speed), any other the hint zone at
// the drop place. Colliders named "Trash" do not count. Leaving changes nothing but the count of colliders inside.
//
// Engine calls: start (first active: the controller up its parents unless the data gives it), onTriggerEnter and
// onTriggerExit (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/missions/types/HelicopterZone.h"

class FlyingCowMission;

class DockerBslow1 : public HelicopterZone {
 public:
  int ID = 0;                           ///< 0: at the cow; other: at the drop place
  qm::Ref<FlyingCowMission> myMission;  ///< the controller (scene data, else up its parents)

 protected:
  void start() override;
  bool counts(const qm::Collider& c) const override;
  void entered() override;
  void emptied() override;
};
