#pragma once
// What tells the bridge crossing that the helicopter hit one of its cars: a trigger volume a little larger than
// the car's body, on a child of the car (the object with AIMain). Any collider of the helicopter (layer 8) entering
// it reports the car to DodgeMain::CollisionAi, which counts each car once. A volume rather than the car's solid
// contacts, so that a graze the physics resolves without a contact report (a skid brushing the roof) counts too,
// and the car's own physics is not touched.
//
// Engine calls: start (first active: the car's driver up its parents, the controller on "Mission"),
// onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AIMain;
class DodgeMain;

class DodgeCarHit : public qm::Behaviour {
 public:
  qm::Ref<AIMain> aicar;           ///< the car's driver, up its parents
  qm::Ref<DodgeMain> myCheckmain;  ///< the crossing's controller on "Mission"
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
