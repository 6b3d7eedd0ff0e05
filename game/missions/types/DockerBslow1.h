#pragma once
// A slow zone of the flying-cow mission (a trigger volume below "Mission"): the helicopter entering it calls
// FlyingCowMission::EnterSlowMode(ID); ID 0 is the zone at the cow (it caps the speed), any other the hint zone at
// the drop place. Colliders named "Trash" do not count. Leaving changes nothing but the count of colliders inside.
//
// Engine calls: start (first active: the controller up its parents unless the data gives it), onTriggerEnter and
// onTriggerExit (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class FlyingCowMission;

class DockerBslow1 : public qm::Behaviour {
 public:
  int ID = 0;                           ///< 0: at the cow; other: at the drop place
  qm::Ref<FlyingCowMission> myMission;  ///< the controller (scene data, else up its parents)
  int nbCol = 0;                        ///< the helicopter's colliders inside

  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;

 protected:
  void start() override;
};
