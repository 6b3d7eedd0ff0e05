/*
 * Evaluates a keyframed curve. Keys pass through setKeys, which sorts them by time; evaluate
 * relies on that order for its end checks and its binary search.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace qm {

Curve::Curve(std::vector<CurveKey> keys) { setKeys(std::move(keys)); }

void Curve::setKeys(std::vector<CurveKey> keys) {
  // Stable, so keys that share a time keep the order they were given in.
  std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::constant(float t0, float t1, float value) { return Curve({{t0, value, 0, 0}, {t1, value, 0, 0}}); }

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // With t strictly between the end times, this finds a key that has a predecessor.
  const auto it =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  const CurveKey& b = *it;
  const CurveKey& a = *(it - 1);
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of t while s runs 0 to 1, hence the factor dt.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace qm
