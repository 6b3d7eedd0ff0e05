#pragma once
// The flying cow's drop place (a trigger volume below "Mission", the paddock at the farm): the hanging cow (a
// collider tagged "cow") entering it sets the cow down and wins the mission (FlyingCowMission::landCow); the drop
// place then removes itself.
//
// Engine calls: start (first active: the controller up its parents unless the data gives it), onTriggerEnter (after
// a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class FlyingCowMission;

class CowEnter : public qm::Behaviour {
 public:
  qm::Ref<FlyingCowMission> mission;  ///< the controller (scene data, else up its parents)
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
