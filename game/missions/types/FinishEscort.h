#pragma once
// A volume at the end of an escort's road: whatever enters it stops the escorted car (its driver's `driving` off,
// so it brakes to a standstill).
//
// Engine calls: onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class CarAIControlLighto;

class FinishEscort : public qm::Behaviour {
 public:
  qm::Ref<CarAIControlLighto> aicar;  ///< the escorted car's driver (scene data)

  void onTriggerEnter(qm::Collider& other) override;
};
