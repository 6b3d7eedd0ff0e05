/*
 * Scalar maths behind the engine's angles, rounding and smoothing. The angle variants reduce to
 * the plain ones: deltaAngle() finds the short way round, and the result is added to the start, so
 * their outputs can leave 0 to 360.
 */
#include "engine/math/Scalar.h"

#include <algorithm>

namespace qm::math {

float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  // From 10 to 350, repeat() gives 340, which becomes -20; exactly 180 stays positive.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float d = deltaAngle(current, target);
  // Within reach the caller's own target comes back: 350 towards 10 gives 10 with maxDelta 30, but
  // 355 with 5.
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

float roundHalfEven(float v) {
  // Halves go to the even neighbour, as shown numbers must; std::round would send them away from zero.
  const float lower = std::floor(v);
  const float frac = v - lower;
  if (frac < 0.5f) return lower;
  if (frac > 0.5f) return lower + 1.0f;
  // For -2.5, lower is -3 and fmod gives -1, so the result is -2.
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int roundToInt(float v) { return static_cast<int>(roundHalfEven(v)); }

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  // The speed cap below may pull target nearer; the overshoot test needs the real one.
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  change = clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when out has passed the target from either side: rising 0 to 10, an out of 10.2 becomes
  // 10.
  if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
    out = originalTarget;
    velocity = 0.0f;
  }
  return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace qm::math
