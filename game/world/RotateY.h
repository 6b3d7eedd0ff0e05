#pragma once
// A fast spinner: when first active it sets itself to 500 degrees per second about its local y axis, then turns by
// rotation x frame time (Euler degrees, local axes) each frame.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

class RotateY : public qm::Behaviour {
 public:
  float rotationSpeedInit = 400.0f;  ///< degrees per second (500 once first active)
  qm::Vec3 rotation;                 ///< degrees per second about x, y, z ((0, 500, 0) once first active)

 protected:
  void start() override;
  void update() override;
};
