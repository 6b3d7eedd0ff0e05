#pragma once
// The volume under the bridge of the crossing mission (a trigger below "Mission"): the helicopter going down into
// it while flying has fallen from the bridge and loses the mission (DodgeMain::MissionFailed).
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class DodgeMain;

class FallBridge : public qm::Behaviour {
 public:
  qm::Ref<DodgeMain> myCheckmain;  ///< the controller up its parents
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
