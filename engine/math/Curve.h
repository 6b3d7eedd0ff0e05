#pragma once
// A curve of keyframes evaluated by cubic Hermite interpolation (response curves of the controls, falloffs).
// Outside the first and last key the curve holds the end values.

#include <vector>

namespace qm {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   ///< slope arriving at this key
  float outTangent = 0.0f;  ///< slope leaving this key
  bool operator==(const CurveKey&) const = default;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static Curve linear(float t0, float v0, float t1, float v1);
  static Curve constant(float t0, float t1, float value);

  /// Value at time t; 0 for a curve without keys.
  float evaluate(float t) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  void setKeys(std::vector<CurveKey> keys);
  bool operator==(const Curve&) const = default;

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace qm
