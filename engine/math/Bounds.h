#pragma once
// An axis-aligned box in world space (a collider's extent).

#include <algorithm>

#include "engine/math/Vec3.h"

namespace qm {

struct Bounds {
  Vec3 min;  ///< m
  Vec3 max;  ///< m

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  bool contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  /// Grows the box to hold p.
  void encapsulate(const Vec3& p) {
    min = Vec3::min(min, p);
    max = Vec3::max(max, p);
  }
};

}  // namespace qm
