#pragma once
// The helicopter as the test pilot sees it in one frame: where it is, how it moves, where it points and whether it
// stands, flies or has crashed. Read from the flight model and its body on "Player"; nothing is written back.

#include "engine/math/Vec3.h"

namespace qm {
class World;
}

struct FlightState {
  qm::Vec3 position;  ///< m, world
  qm::Vec3 velocity;  ///< m/s, world
  qm::Vec3 forward;   ///< unit, the nose direction flattened onto the ground plane
  bool onGround = true;
  bool crashed = false;
  int engineStatus = 0;  ///< HelicopterController::Engine_*
  // What the forward and strafe axes give at full deflection just now (a slow zone lowers them), m/s.
  float topSpeed = 39.0f;       ///< forward
  float backwardSpeed = 11.7f;  ///< backward (the forward axis reversed)
  float strafeSpeed = 11.7f;    ///< sideways

  qm::Vec3 right() const { return {forward.z, 0.0f, -forward.x}; }
  float horizontalSpeed() const;

  /// The helicopter of the current scene; false when there is none (menus, the garage).
  static bool read(qm::World& world, FlightState& out);
};
