/*
 * Computes a driver's caution, desired speed, throttle and steering from plain numbers, with no
 * state kept between calls. Caution picks a speed between top and cautious, and throttleCommand
 * turns the gap to that speed into a command; steering is worked out separately from the aim
 * point.
 */
#include "game/vehicles/CarAIRules.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace carai {

namespace {

// Below this length a direction has no meaningful angle.
constexpr float kAiTinyDirection = 1e-15f;

float aiAngleBetweenDegrees(const qm::Vec3& a, const qm::Vec3& b) {
  const float la = a.length(), lb = b.length();
  if (la < kAiTinyDirection || lb < kAiTinyDirection) return 0.0f;
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  const float c = qm::math::clamp(qm::Vec3::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * qm::math::kRad2Deg;
}

}  // namespace

float cautionByDistance(const CautionSettings& s, float distance, float turnRate) {
  // The range runs backwards, so caution grows as the target nears: 25 m of 100 gives 0.75. A zero
  // setting switches the rule off and avoids an empty range.
  const float byDistance =
      s.cautiousMaxDistance != 0.0f ? qm::math::inverseLerp(s.cautiousMaxDistance, 0.0f, distance) : 0.0f;
  const float bySpin =
      s.cautiousMaxAngle != 0.0f
          ? qm::math::inverseLerp(0.0f, s.cautiousMaxAngle, std::fabs(turnRate) * s.cautiousAngularVelocityFactor)
          : 0.0f;
  return std::max(byDistance, bySpin);
}

float cautionByDirection(const CautionSettings& s, const qm::Vec3& course, const qm::Vec3& targetForward,
                         float turnRate) {
  if (s.cautiousMaxAngle == 0.0f) return 0.0f;
  const float angle = aiAngleBetweenDegrees(course, targetForward);
  const float spin = std::fabs(turnRate) * s.cautiousAngularVelocityFactor;
  return qm::math::inverseLerp(0.0f, s.cautiousMaxAngle, std::max(angle, spin));
}

float desiredSpeed(float top, float cautiousSpeedFactor, float caution) {
  // With a top speed of 60, a factor of 0.05 and caution 0.75, this gives 60 - 0.75 × 57 = 17.25.
  return qm::math::lerp(top, top * cautiousSpeedFactor, caution);
}

float throttleCommand(float desired, float currentSpeed, float accelSensitivity, float brakeSensitivity,
                      float wanderAmount, float noise) {
  const float sensitivity = desired < currentSpeed ? brakeSensitivity : accelSensitivity;
  // With noise in 0..1 the wander can only weaken the command: an amount of 0.1 scales it by 0.9
  // to 1.
  return qm::math::clamp((desired - currentSpeed) * sensitivity, -1.0f, 1.0f) *
         ((1.0f - wanderAmount) + noise * wanderAmount);
}

float steerCommand(const qm::Vec3& localAim, float steerSensitivity, float currentSpeed) {
  // The bearing is positive to the right; at a sensitivity of 0.05, 10 degrees gives 0.5 and 20 or
  // more gives full lock.
  const float bearing = std::atan2(localAim.x, localAim.z) * qm::math::kRad2Deg;
  const float steer = qm::math::clamp(bearing * steerSensitivity, -1.0f, 1.0f);
  return currentSpeed < 0.0f ? -steer : steer;
}

}  // namespace carai
