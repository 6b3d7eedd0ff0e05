#pragma once
// Removes its object timeDestroy seconds (game time) after creation: one-off effects such as a splash or a burst.

#include "engine/core/Behaviour.h"

class DestroyTime : public qm::Behaviour {
 public:
  float timeDestroy = 3.0f;  ///< s

 protected:
  void awake() override;
};
