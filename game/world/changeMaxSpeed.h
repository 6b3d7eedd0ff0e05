#pragma once
// A speed zone: when `changed` is set (by the scene data or the zone's own animation), the next frame gives the
// helicopter's flight model the top speed maxSpeed, recomputes its speed profile and clears `changed`. The speed
// stays until something else changes it.

#include "engine/core/Behaviour.h"

class HelicopterController;

class changeMaxSpeed : public qm::Behaviour {
 public:
  qm::Ref<HelicopterController> helicontroll;  ///< the flight model ("Player"'s when not set)
  float maxSpeed = 0.0f;                       ///< m/s
  bool changed = false;                        ///< apply maxSpeed at the next frame

 protected:
  void update() override;
};
