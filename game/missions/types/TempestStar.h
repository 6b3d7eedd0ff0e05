#pragma once
// A star pickup of the storm mission (below "Mission", in its Star2 group): the helicopter takes it once, and the
// controller counts it (TempestMain::getStar).
//
// Engine calls: start (first active: the controller up its parents), onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class TempestMain;

class TempestStar : public qm::Behaviour {
 public:
  qm::Ref<TempestMain> myWaterLand;  ///< the controller up its parents
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
