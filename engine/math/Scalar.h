#pragma once
// Scalar helpers with the game's exact semantics (clamped lerps, angle wrapping, critically damped smoothing).
// Angles are in degrees unless a name says otherwise. All arithmetic is single precision.

#include <cmath>
#include <cstdint>
#include <limits>

namespace qm::math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.401298e-45f;  ///< smallest positive (denormal) float

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
/// +1 for v >= 0 (zero included), -1 otherwise.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

/// t - floor(t / length) * length: wraps into [0, length).
inline float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

/// Shortest signed difference from `current` to `target`, in (-180, 180].
float deltaAngle(float current, float target);
/// a + deltaAngle(a, b) * clamp01(t).
float lerpAngle(float a, float b, float t);
/// Moves towards target by at most maxDelta; never overshoots.
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);

/// |b - a| < max(1e-6 * max(|a|, |b|), 8 * smallest float): a relative test, exact against zero.
bool approximately(float a, float b);

/// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
int roundToInt(float v);
float roundHalfEven(float v);
inline int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }

/// Critically damped approach of current to target (springs for cameras and needles).
/// velocity is kept by the caller between calls; smoothTime in seconds; maxSpeed caps the change per second.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// Hermite smooth step between from and to by t (clamped).
float smoothStep(float from, float to, float t);

}  // namespace qm::math
