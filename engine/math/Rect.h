#pragma once
// Axis-aligned rectangle in screen space: origin top-left, y down, in pixels (or virtual GUI units).

#include "engine/math/Vec2.h"

namespace qm {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 position() const { return {x, y}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True when p lies inside; the right and bottom edges are outside.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  /// The largest rectangle of the given aspect (width / height) centred inside this one, as a picture is fitted
  /// without distortion; this one when the aspect or the height is not positive.
  constexpr Rect fitInside(float aspect) const {
    if (aspect <= 0.0f || height <= 0.0f) return *this;
    if (width / height > aspect) {
      const float w = height * aspect;
      return {x + (width - w) * 0.5f, y, w, height};
    }
    const float h = width / aspect;
    return {x, y + (height - h) * 0.5f, width, h};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace qm
