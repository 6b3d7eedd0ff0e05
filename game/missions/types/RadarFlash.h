#pragma once
// A speed camera by the road: a flash of its lens flare, rising to full brightness in 0.1 s, peaking at 1.5 (shown
// at maxBright, the brightness being clamped at 1) and gone 0.3 s after it started, with the camera's click. The
// arrest mission fires it at its opening; a player who drives a car (a CarPhysics on "Player") and passes within 80
// m (|dx| + |dz|) at more than 32 m/s fires it too, at most once every 6 s.
//
// Units: s, m, m/s. Engine calls: start (first active: the player), update (each frame: the flash, the trigger).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class CarPhysics;
namespace qm {
class LensFlare;
}

class RadarFlash : public qm::Behaviour {
 public:
  static constexpr float kRate = 10.0f;          ///< flash units a second
  static constexpr float kPeak = 1.5f;           ///< where the flash turns to fade
  static constexpr float kRepeat = 6.0f;         ///< s between two automatic flashes, at least
  static constexpr float kTriggerSpeed = 32.0f;  ///< m/s the car must exceed
  static constexpr float kTriggerReach = 80.0f;  ///< m, |dx| + |dz| within which the car is caught

  qm::Ref<qm::LensFlare> white;      ///< the flash's flare (scene data)
  float maxBright = 15.0f;           ///< the flare's brightness at full flash
  bool enableFlash = false;          ///< a flash runs
  float timeFlash = 0.0f;            ///< the flash's progress (0 up to kPeak and back)
  float sensFlash = 1.0f;            ///< +1 rising, -1 falling
  float lastTimeFlash = 6.0f;        ///< s of game time of the last flash (-1000 once first active)
  qm::Ref<CarPhysics> myCar;         ///< the player's car body, when the player drives one
  qm::Ref<qm::GameObject> myPlayer;  ///< "Player"

  /// Starts a flash now.
  void activeFlash();
  /// The flare's brightness for a flash at `timeFlash`.
  static float brightness(float timeFlash, float maxBright);

 protected:
  void start() override;
  void update() override;
};
