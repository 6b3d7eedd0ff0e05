/*
 * Derives heading, elevation and distances from the difference of two points. calculParam
 * overwrites every field on each path, so a record can be reused without clearing it.
 */
#include "game/core/Param2Point.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"

// A field of the components that keep one (the state dump shows it).
QM_STRUCT(Param2Point) {
  type.field("angleXZ", &Param2Point::angleXZ);
  type.field("angleXY", &Param2Point::angleXY);
  type.field("distanceXZ", &Param2Point::distanceXZ);
  type.field("distanceY", &Param2Point::distanceY);
  type.field("vDiff", &Param2Point::vDiff);
}

namespace {
constexpr float kRadToDeg = 57.29578f;
}

void Param2Point::calculParam(const qm::Vec3& p1, const qm::Vec3& p2, float initAngle) {
  vDiff = p2 - p1;
  const float dx = vDiff.x, dy = vDiff.y, dz = vDiff.z;
  distanceXZ = std::sqrt(dx * dx + dz * dz);
  distanceY = dy;
  // With no horizontal offset there is no heading, and the divisions below would be by zero;
  // initAngle is ignored here.
  if (distanceXZ == 0.0f) {
    angleXZ = 0.0f;
    angleXY = 0.0f;
    return;
  }
  float b;
  if (dx != 0.0f) {
    // With denormal offsets the ratio can round past 1; acos would give NaN.
    const float c = std::clamp(dz / distanceXZ, -1.0f, 1.0f);
    b = static_cast<float>(std::acos(static_cast<double>(c))) * kRadToDeg;
  } else {
    b = dz > 0.0f ? 0.0f : 180.0f;
  }
  // acos covers only 0 to 180, so a negative dx is mirrored: dx = -1, dz = 0 gives 90, then 270,
  // and with initAngle 0 wraps to -90. One turn is corrected, which suffices for initAngle from
  // -180 to 540.
  const float h = (dx < 0.0f ? 360.0f - b : b) - initAngle;
  angleXZ = h > 180.0f ? h - 360.0f : (h < -180.0f ? h + 360.0f : h);
  angleXY = -static_cast<float>(std::atan(static_cast<double>(dy / distanceXZ))) * kRadToDeg;
}

float Param2Point::maxDistance() const { return std::max(distanceXZ, std::fabs(distanceY)); }
