#pragma once
// Runtime-internal: what one camera culls with in a frame: its view volume, where it stands, its layer mask and
// per-layer cull distances. A renderer is seen by the camera when its layer is in the mask, its bounding sphere
// touches the volume and the sphere's surface is within its layer's distance.

#include <algorithm>

#include "engine/math/Vec3.h"
#include "engine/render/Frustum.h"

namespace qm::render {

struct CullView {
  Frustum frustum;
  Vec3 position;        ///< the camera's drawn position
  int mask = -1;        ///< layer bits
  float cull[32] = {};  ///< m per layer

  bool inMask(int layer) const { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }
  // Distance culling against the layer's distance, measured to the bounding sphere's surface.
  bool withinDistance(int layer, const Vec3& centre, float radius) const {
    return Vec3::distance(centre, position) - radius <= cull[std::clamp(layer, 0, 31)];
  }
  /// Inside the volume and within the layer's distance (the mask is tested apart).
  bool sees(int layer, const Vec3& centre, float radius) const {
    return frustum.intersectsSphere(centre, radius) && withinDistance(layer, centre, radius);
  }
};

}  // namespace qm::render
