#pragma once
// Spins its object about `direction` (its own axes) by speed x frame time degrees each frame: 1 degree per second
// until setSpeed or setSpeedAbs sets it.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

class RotationModel : public qm::Behaviour {
 public:
  qm::Vec3 direction{0.0f, 1.0f, 0.0f};   ///< local axis
  float speed = 1.0f;                     ///< degrees per second
  float initSpeed = 800.0f;               ///< degrees per second, the base of setSpeed
  qm::Ref<qm::GameObject> thisTransform;  ///< the object turned (this one)

  /// speed = initSpeed + s.
  void setSpeed(float s);
  /// speed = v.
  void setSpeedAbs(float v);

 protected:
  void awake() override;
  void update() override;
};
