#pragma once
// The checkpoint car's steering rule (on the car, beside its VehicleDrive): full throttle once the goal is more than
// 10 m away (it stays on afterwards), steering in proportion to the goal's bearing (full at 45 degrees) and half
// brake while the goal is more than 45 degrees to a side. Stop leaves the car braking with its wheels turned to a
// random side.
//
// Engine calls: awake (creation: the vehicle and the car's object). go and Stop are called by AIMain.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "game/core/Param2Point.h"

namespace qm {
class VehicleDrive;
}

class AIMoveToPoint : public qm::Behaviour {
 public:
  static constexpr float kThrottleDistance = 10.0f;  ///< m: full throttle beyond
  static constexpr float kFullSteerAngle = 45.0f;    ///< degrees of bearing for full steering; braking beyond
  static constexpr float kStopInput = 0.6f;          ///< brake and steering left by Stop

  qm::Ref<qm::VehicleDrive> m_CarControl;  ///< the car's vehicle (on this object)
  qm::Ref<qm::GameObject> aiGame;          ///< the car (this object)
  Param2Point myParam2Point;               ///< the goal seen from the car, relative to its heading
  float FORCE_BREAK = 0.5f;                ///< brake while the goal is far to a side
  float FORCE_TURN = 1.0f;                 ///< largest steering
  float throttle = 0.0f;                   ///< the throttle written last

  /// One steering step towards `goal` (world m); returns the horizontal distance to it.
  float go(const qm::Vec3& goal);
  /// Throttle 0, steering 0.6 to a random side, brake 0.6.
  void Stop();

 protected:
  void awake() override;
};
