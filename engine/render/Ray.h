#pragma once
// A half-line in world space (a camera ray through a screen point, a probe direction).

#include "engine/math/Vec3.h"

namespace qm {

struct Ray {
  Vec3 origin;
  Vec3 direction;  ///< unit length

  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace qm
