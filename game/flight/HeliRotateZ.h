#pragma once
// Spins its object about its local z axis (see HeliRotate); setSpeed(one) gives one x 150 + rotationSpeedInit
// degrees per second.

#include "game/flight/HeliRotate.h"

class HeliRotateZ : public HeliRotate {
 public:
  qm::Vec3 axis() const override { return {0.0f, 0.0f, 1.0f}; }
  float gain() const override { return 150.0f; }
};
