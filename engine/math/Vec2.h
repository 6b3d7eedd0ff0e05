/*
 * A plain value type whose operators work per component and whose length helpers are built on
 * them.
 */
#pragma once
// Two-component float vector (screen positions, sizes, horizontal x-z pairs).

#include <cmath>

namespace qm {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // No check for zero here; normalized() tests the length before it divides.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison per component, with no tolerance, so results of different calculations may
  // differ in the last bit.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root; compare it with a squared limit, for example 25 for a length of 5.
  constexpr float sqrLength() const { return x * x + y * y; }
  /// Unit vector; zero when the length is below 1e-5.
  Vec2 normalized() const {
    const float l = length();
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace qm
