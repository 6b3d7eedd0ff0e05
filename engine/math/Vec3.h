#pragma once
// Three-component float vector. Frame: +x right, +y up, +z forward.

#include <cmath>

namespace qm {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(const Vec3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vec3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  /// Unit vector; zero (never NaN) when the length is below 1e-5.
  Vec3 normalized() const {
    const float l = length();
    return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
  }

  static constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
  /// Linear interpolation with t clamped to [0, 1].
  static Vec3 lerp(const Vec3& a, const Vec3& b, float t);
  static Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  /// Moves towards target by at most maxDelta; never overshoots.
  static Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
  /// Unsigned angle in degrees; 0 when either vector is (almost) zero.
  static float angle(const Vec3& from, const Vec3& to);
  /// Angle in degrees about `axis`, signed by the side of the axis the turn goes (positive: clockwise seen from above
  /// for axis up, i.e. +z towards +x).
  static float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
  static Vec3 project(const Vec3& v, const Vec3& onNormal);
  static Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal);
  static Vec3 clampLength(const Vec3& v, float maxLength);
  static Vec3 min(const Vec3& a, const Vec3& b);
  static Vec3 max(const Vec3& a, const Vec3& b);
  /// Critically damped spring per component (see math::smoothDamp); the change is clamped in length to maxSpeed * T.
  static Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                         float deltaTime);
};

inline constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

}  // namespace qm
