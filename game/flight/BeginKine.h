#pragma once
// Keeps an object frozen (its body kinematic, as the scene sets it) until the player's helicopter (layer 8) touches
// it; from then on it is dynamic and falls and tumbles.

#include "engine/core/Behaviour.h"

class BeginKine : public qm::Behaviour {
 public:
  void onCollisionEnter(const qm::Collision& collision) override;
};
