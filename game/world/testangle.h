#pragma once
// Development aid: each frame, `angle` is the angle in degrees between position1 and position2 as seen from the
// world origin.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

class testangle : public qm::Behaviour {
 public:
  qm::Vec3 position1;
  qm::Vec3 position2;
  float angle = 0.0f;  ///< degrees, 0..180

 protected:
  void update() override;
};
