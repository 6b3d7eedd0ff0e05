#pragma once
// Spins one rotor mesh of the player's helicopter about one of its local axes. The flight model sets the speed
// (RotarSpeed) each physics step and the animation factor (CoefPale4) when it swaps the slow and blurred meshes;
// the spin itself runs each frame, from the Euler angles the mesh had when it was enabled.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

class HelicopterController;

class HeliRotorController : public qm::Behaviour {
 public:
  /// Values of RotateAxis.
  static constexpr int X = 0;
  static constexpr int Y = 1;
  static constexpr int Z = 2;
  static constexpr float kMaxRotarSpeed = 3000.0f;  ///< degrees per second

  float CoefPale4 = 1.0f;    ///< animation speed factor (1 with the blurred meshes, CoefPaleTurnSlow otherwise)
  int RotateAxis = X;        ///< local axis the mesh turns about: X, Y or Z
  float _rotarSpeed = 0.0f;  ///< degrees per second, kept in [0, kMaxRotarSpeed]
  qm::Ref<HelicopterController> myHeli;  ///< the player's flight model (set by setOk)
  float rotateDegree = 0.0f;             ///< current angle about RotateAxis, degrees
  qm::Vec3 OriginalRotate;               ///< the mesh's local Euler angles when enabled, degrees

  float RotarSpeed() const { return _rotarSpeed; }
  /// Degrees per second; stored clamped to [0, 3000].
  void RotarSpeed(float degreesPerSecond);

  /// Finds the flight model on "Player" (start-up calls it once the helicopter is in place).
  void setOk();

 protected:
  void onEnable() override;
  void update() override;
};
