#pragma once
// The driver of a computer-driven car: once per physics step it turns "drive to `target`" into the two commands of
// the CarControllerLighto on the same object. The desired speed falls with the caution that brakeCondition picks
// (the coming turn or the distance to the target); the aim point wanders sideways and the throttle wanders a little,
// each car along its own stretch of noise, so that cars never move in lock-step. Without a target, or while
// `driving` is false, the car brakes to a standstill.
//
// Units: m, s, m/s, degrees.
//
// Engine calls: awake (creation: the controller, randomPerlin), fixedUpdate (each physics step: one Move).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class Transform;
}

class CarControllerLighto;

/// Which caution rule sets the desired speed (stored as its number in CarAIControlLighto::brakeCondition).
enum class BrakeCondition {
  NeverBrake = 0,                 ///< always aim for top speed
  TargetDirectionDifference = 1,  ///< caution from the angle between the car's course and the target's facing
  TargetDistance = 2,             ///< caution from the distance to the target
};

class CarAIControlLighto : public qm::Behaviour {
 public:
  float cautiousSpeedFactor = 0.05f;            ///< share of top speed kept at full caution
  float cautiousMaxAngle = 50.0f;               ///< degrees of turn at which full caution is needed
  float cautiousMaxDistance = 100.0f;           ///< m from the target at which caution starts to grow
  float cautiousAngularVelocityFactor = 30.0f;  ///< degrees per rad/s of turning, for the caution test
  float steerSensitivity = 0.05f;               ///< steering command per degree of bearing to the aim point
  float accelSensitivity = 0.04f;               ///< throttle per m/s below the desired speed
  float brakeSensitivity = 1.0f;                ///< brake per m/s above the desired speed
  float lateralWanderDistance = 3.0f;           ///< m, largest sideways offset of the aim point
  float lateralWanderSpeed = 0.1f;              ///< 1/s along the noise
  float accelWanderAmount = 0.1f;               ///< share of the throttle that wanders
  float accelWanderSpeed = 0.1f;                ///< 1/s along the noise
  int brakeCondition = static_cast<int>(BrakeCondition::TargetDistance);  ///< a BrakeCondition
  bool driving = false;                                                   ///< false: brake to a standstill
  qm::Ref<qm::GameObject> target;              ///< the point to drive to (its placement: position, facing, right)
  bool stopWhenTargetReached = false;          ///< clear `driving` within reachTargetThreshold of the aim point
  float reachTargetThreshold = 2.0f;           ///< m
  float randomPerlin = 0.0f;                   ///< this car's offset into the noise, [0, 100), set at creation
  qm::Ref<CarControllerLighto> carController;  ///< on the same object, found at creation

  /// Drives to the object of `newTarget` from the next step on (null: no target, the car brakes).
  void SetTarget(qm::Transform* newTarget);
  void SetTarget(qm::GameObject* newTarget);

  BrakeCondition condition() const { return static_cast<BrakeCondition>(brakeCondition); }
  void setCondition(BrakeCondition c) { brakeCondition = static_cast<int>(c); }

 protected:
  void awake() override;
  void fixedUpdate() override;
};
