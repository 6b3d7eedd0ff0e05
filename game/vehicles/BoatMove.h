#pragma once
// A computer-driven boat (on the boat, whose body is kinematic): it sails from checkpoint group to checkpoint group
// (AIChecks), turning gently towards the next group's point and moving forward at MAXSPEED, which can build up over
// time. Two downward rays on the water layer, one below the boat and one 70 m ahead, keep it 2 m above the water and
// pitch it with the slope between them; the wake effect rides the water just behind the bow. The moving-deck landing
// missions stop it with ForceFinnish; the last group of a chain stops it too (a chain whose last group leads back
// to an earlier one sails for ever). A body moved this way carries what stands on its deck.
//
// Units: m, s, degrees.
//
// Engine calls: awake (creation: the body, the first group, the engine sound), start (first active: the first group
// when it was given after creation), update (each frame: the speed's
// build-up), fixedUpdate (each physics step: water, pitch, height, steering and motion).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "game/core/Param2Point.h"

namespace qm {
class AudioSource;
class Body;
}  // namespace qm
class AIChecks;

class BoatMove : public qm::Behaviour {
 public:
  static constexpr float kAboveWater = 2.0f;       ///< m, the boat's origin above the water it finds
  static constexpr float kProbeAhead = 70.0f;      ///< m ahead of the boat, the second water ray
  static constexpr float kProbeLift = 20.0f;       ///< m above the boat, where the rays start
  static constexpr float kProbeLength = 50.0f;     ///< m, the rays' length
  static constexpr float kFullSteerAngle = 35.0f;  ///< degrees of bearing that give full steering
  static constexpr float kSettleRate = 4.0f;       ///< per second: how fast pitch, height, steering and throttle follow
  static constexpr float kStopPitch = 0.9f;        ///< the engine sound's pitch once stopped

  qm::Vec3 vGoal;                         ///< m, the point steered to
  qm::Ref<AIChecks> firstCheck;           ///< the first group (scene data)
  qm::Ref<AIChecks> currentCheck;         ///< the group steered to
  bool isFinnish = false;                 ///< stopped for good
  Param2Point myParam2Point;              ///< the goal seen from the boat, relative to its heading
  Param2Point myParam2Point2;             ///< the water ahead seen from the water below
  qm::Ref<qm::GameObject> thisTransform;  ///< the boat (this object)
  qm::Ref<qm::Body> thisR;                ///< its body
  qm::Ref<qm::GameObject> watterEffect;   ///< the wake, kept on the water under the bow (scene data)
  qm::Vec3 heigthwaterT;                  ///< the water point found ahead
  qm::Vec3 heigthwaterB;                  ///< the water point found below
  bool maxSpeedAccelerato = false;        ///< MAXSPEED builds up to maximumoSpeed
  float maximumoSpeed = 0.0f;             ///< m/s, the final speed of the build-up
  float accelSpeed = 0.0f;                ///< m/s², the build-up
  bool seted = false;                     ///< the build-up is over
  int layerMaskGun = 16;                  ///< what the water rays hit (layer 4, water)
  float currentSpeedMove = 0.0f;          ///< throttle, rising smoothly to 1
  float currentSpeedTurn = 0.0f;          ///< steering, -1..1 (+ right)
  float MAXSPEED = 1.0f;                  ///< m/s at full throttle
  float MAXTURN = 5.0f;                   ///< degrees/s at full steering
  qm::Ref<qm::AudioSource> thisAudio;     ///< the engine sound (on this object or below it)

  /// Stops the boat for good (once): it no longer moves or follows the water; the engine sound drops to 0.9.
  void ForceFinnish();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void CheckHeight(const qm::Vec3& p, const qm::Vec3& forward);
  float moveGo(float pitch, float height, float dt, float f);
};
