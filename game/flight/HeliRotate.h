#pragma once
// Common part of the simple spinners HeliRotateX, HeliRotateY and HeliRotateZ (rotors and wheels of the AI
// helicopters and decorations): each frame the object turns about one of its own axes by rotationSpeed x frame time
// degrees. The speed starts at rotationSpeedInit when first active; setSpeed(one) adds one x gain to it.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

class HeliRotate : public qm::Behaviour {
 public:
  float rotationSpeedInit = 400.0f;       ///< degrees per second when first active, and the base of setSpeed
  float rotationSpeed = 400.0f;           ///< degrees per second
  qm::Ref<qm::GameObject> thisTransform;  ///< the object turned (this one)

  /// rotationSpeed = one x gain() + rotationSpeedInit (one is usually a 0..1 power).
  void setSpeed(float one);
  /// rotationSpeed = v (degrees per second).
  void setSpeedAbs(float v);
  float getSpeed() const { return rotationSpeed; }

  /// The local axis turned about.
  virtual qm::Vec3 axis() const = 0;
  /// Degrees per second added per unit of setSpeed's argument.
  virtual float gain() const = 0;

 protected:
  void start() override;
  void update() override;
};
