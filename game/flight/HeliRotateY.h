#pragma once
// Spins its object about its local y axis (see HeliRotate); setSpeed(one) gives one x 200 + rotationSpeedInit
// degrees per second.

#include "game/flight/HeliRotate.h"

class HeliRotateY : public HeliRotate {
 public:
  qm::Vec3 axis() const override { return {0.0f, 1.0f, 0.0f}; }
  float gain() const override { return 200.0f; }
};
