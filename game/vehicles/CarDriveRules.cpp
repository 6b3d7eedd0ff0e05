/*
 * Computes the numbers of one driving step from inputs and speed shares. The gear and the steering
 * angle persist between steps but come in as arguments, so the caller must store them. shiftGear
 * works on boundaries as gearBoundaries makes them and takes the number of gears from their
 * length.
 */
#include "game/vehicles/CarDriveRules.h"

#include <algorithm>

#include "engine/math/Scalar.h"

namespace cardrive {

std::vector<float> gearBoundaries(int numGears, float bias) {
  const int n = std::max(1, numGears);
  std::vector<float> out(static_cast<std::size_t>(n) + 1);
  // The distance of bias from 0.5 sets how far the even spacing is pulled onto a cubic curve. With
  // 5 gears and bias 0.2 the amount is 0.6, so the second boundary moves from 0.2 to 0.0848.
  const float amount = qm::math::clamp01(bias < 0.5f ? 1.0f - 2.0f * bias : (bias - 0.5f) * 2.0f);
  for (int i = 0; i <= n; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(n);
    const float g = 1.0f - f;
    const float curved = bias < 0.5f ? f * f * f : 1.0f - g * g * g;
    out[static_cast<std::size_t>(i)] = f + (curved - f) * amount;
  }
  return out;
}

CommandReading readCommand(float accelBrake, float currentSpeed, float smallSpeed) {
  CommandReading r;
  float a = accelBrake;
  if (a > 0.0f) {
    // Within smallSpeed of standstill either direction drives, so the car can change direction
    // without having to stop exactly.
    if (currentSpeed > -smallSpeed) {
      r.targetAccel = a;
    } else {
      r.brake = a;
      a = 0.0f;
    }
  } else if (currentSpeed > smallSpeed) {
    r.brake = -a;
    a = 0.0f;
  } else {
    r.targetAccel = a;
    r.reversing = true;
  }
  r.accel = a;
  return r;
}

int shiftGear(int gear, float speedFactor, const std::vector<float>& boundaries, float avgSkid, float skidLock) {
  const int numGears = static_cast<int>(boundaries.size()) - 1;
  if (numGears < 1) return 0;
  gear = qm::math::clamp(gear, 0, numGears - 1);
  // After a downshift the speed factor lies below the new gear's upper boundary, so the next test
  // cannot undo it.
  if (gear > 0 && speedFactor < boundaries[static_cast<std::size_t>(gear)]) --gear;
  if (speedFactor > boundaries[static_cast<std::size_t>(gear) + 1] && avgSkid < skidLock && gear < numGears - 1) ++gear;
  return gear;
}

float steerTargetAngle(const SteeringSettings& s, float curvedSpeedFactor, float steerInput) {
  const float t = qm::math::clamp01(curvedSpeedFactor);
  return qm::math::lerp(s.maxSteerAngle, s.maxSteerAngle * s.maxSpeedSteerAngle, t) * steerInput;
}

float steerResponse(const SteeringSettings& s, float curvedSpeedFactor, float steerInput, float currentAngle) {
  const float t = qm::math::clamp01(curvedSpeedFactor);
  float response = qm::math::lerp(s.steeringResponseSpeed, s.steeringResponseSpeed * s.maxSpeedSteerResponse, t);
  if (steerInput == 0.0f) response *= s.steeringCorrection;
  if (qm::math::sign(steerInput) != qm::math::sign(currentAngle)) response *= s.oppositeLockSteeringCorrection;
  return response;
}

float motorTorque(float maxTorque, float minTorque, float speedFactor, float curvedSpeedFactor, bool reversing,
                  float accelInput) {
  // With 35 and 10 N·m, half speed forwards gives a curved factor of 0.75 and so 16.25 N·m at full
  // input.
  const float low = speedFactor < 1.0f ? minTorque : 0.0f;
  const float t = reversing ? speedFactor : curvedSpeedFactor;
  return qm::math::lerp(maxTorque, low, t) * accelInput;
}

float revsFactor(int gear, int numGears, float gearFactor, float revRangeBoundary) {
  // With 5 gears and a boundary of 0.8, gear 0 sweeps from 0 to 0.8 and gear 4 from 0.768 to 0.96.
  const float g = numGears > 0 ? static_cast<float>(gear) / static_cast<float>(numGears) : 0.0f;
  const float low = qm::math::lerpUnclamped(0.0f, revRangeBoundary, curveFactor(g));
  const float high = qm::math::lerpUnclamped(revRangeBoundary, 1.0f, g);
  return qm::math::lerpUnclamped(low, high, gearFactor);
}

}  // namespace cardrive
