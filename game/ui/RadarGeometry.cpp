/*
 * Turns two world positions into a blip's disc position and angle: the range test first, then the
 * scaling, the angle, and last the turn for a display that follows the heading.
 */
#include "game/ui/RadarGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

BlipPlacement RadarGeometry::place(const qm::Vec3& center, const qm::Vec3& tracked, float range, bool fixedRotation,
                                   float headingDegrees) {
  BlipPlacement out;
  const float dx = tracked.x - center.x;
  const float dz = tracked.z - center.z;
  const float d = std::sqrt(dx * dx + dz * dz);
  // Also rejects a range of 0, so the divisions by range below never meet a zero.
  if (!(d < range)) return out;
  out.inRange = true;
  float dirX = 0.0f, dirZ = 0.0f;
  if (d > 1e-5f) {
    dirX = dx / d;
    dirZ = dz / d;
  }
  float h = d / range * dirX * kDiscRadius;
  float l = d / range * dirZ * kDiscRadius;
  // The angle to the up axis, then turned into a counter-clockwise angle from the right axis.
  const float len = std::sqrt(h * h + l * l);
  float o = 0.0f;
  if (len >= 1e-15f) o = std::acos(std::clamp(l / len, -1.0f, 1.0f)) * qm::math::kRad2Deg;
  // North: o = 0, 450 wraps to 90. East: o = 90, 360 wraps to 0. West: 90 + 90 = 180.
  float t = h < 0.0f ? o + 90.0f : 450.0f - o;
  if (t >= 360.0f) t -= 360.0f;
  if (!fixedRotation) {
    const float y = headingDegrees * qm::math::kDeg2Rad;
    const float c = std::cos(y), s = std::sin(y);
    // With heading 90, an object due east at (1, 0) moves to (0, 1), straight up, and t goes from
    // 0 to 90.
    const float rh = h * c - l * s;
    l = h * s + l * c;
    h = rh;
    t += headingDegrees;
    if (t > 360.0f) t -= 360.0f;
  }
  out.h = h;
  out.l = l;
  out.angle = t;
  return out;
}
