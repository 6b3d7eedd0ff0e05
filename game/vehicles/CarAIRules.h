#pragma once
// The arithmetic of the car driver's step, apart from the car: how cautious the coming stretch makes it, the speed
// it then aims for, and the throttle and steering commands that follow. CarAIControlLighto::fixedUpdate feeds them
// the car's and the target's state; they are pure, so each rule can be checked on its own.
//
// Units: m, m/s, rad/s (turning rate), degrees.

#include "engine/math/Vec3.h"

namespace carai {

/// The caution settings of a driver (CarAIControlLighto's fields of the same names).
struct CautionSettings {
  float cautiousMaxAngle = 50.0f;               ///< degrees
  float cautiousMaxDistance = 100.0f;           ///< m
  float cautiousAngularVelocityFactor = 30.0f;  ///< degrees per rad/s
};

/// 0..1 from the distance to the target (0 from cautiousMaxDistance on, 1 at the target) or from the turning rate,
/// whichever is larger.
float cautionByDistance(const CautionSettings& s, float distance, float turnRate);
/// 0..1 from the angle between the car's course and the target's facing, or from the turning rate if larger.
float cautionByDirection(const CautionSettings& s, const qm::Vec3& course, const qm::Vec3& targetForward,
                         float turnRate);

/// m/s: top at no caution, top × cautiousSpeedFactor at full caution.
float desiredSpeed(float top, float cautiousSpeedFactor, float caution);

/// The accelerate/brake command −1..1: the speed error times the brake sensitivity when too fast, the accelerate
/// sensitivity otherwise, clamped, then scaled by the wander (1 − wanderAmount + noise × wanderAmount, noise about
/// 0..1).
float throttleCommand(float desired, float currentSpeed, float accelSensitivity, float brakeSensitivity,
                      float wanderAmount, float noise);

/// The steering command −1..1 towards `localAim` (the aim point in the car's frame): the bearing in degrees times
/// the sensitivity, clamped, with the sense reversed while rolling backwards.
float steerCommand(const qm::Vec3& localAim, float steerSensitivity, float currentSpeed);

/// The command of a car without a target or not driving: brake in proportion to the forward speed (full at 1 m/s).
inline float idleCommand(float currentSpeed) {
  const float c = -currentSpeed;
  return c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
}

}  // namespace carai
