#pragma once
// A turning wheel: each frame its object turns about `direction` (local axes) by speed x frame time degrees.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

class RotationWheel : public qm::Behaviour {
 public:
  qm::Vec3 direction{1.0f, 0.0f, 0.0f};  ///< local axis
  float speed = 60.0f;                   ///< degrees per second

 protected:
  void update() override;
};
