#pragma once
// The geometry of one collider as the simulation needs it: already scaled, in the collider's frame (its object's
// position and rotation). Runtime-internal: colliders fill it, the Bullet wrapper builds shapes from it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Pose.h"
#include "engine/math/Vec3.h"

namespace qm {
class Heightfield;
}

namespace qm::physics::detail {

struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh, Heightfield };
  Kind kind = Kind::Box;
  Pose offset;                         ///< where the primitive sits in the collider's frame (its scaled centre)
  Vec3 halfExtents;                    ///< Box, m
  float radius = 0.0f;                 ///< Sphere and Capsule, m
  float height = 0.0f;                 ///< Capsule: distance between the two cap centres, m
  int axis = 1;                        ///< Capsule: 0 x, 1 y, 2 z
  std::vector<Vec3> points;            ///< ConvexHull and TriangleMesh vertices, m
  std::vector<std::uint32_t> indices;  ///< TriangleMesh: three per triangle
  std::shared_ptr<const Heightfield> heightfield;  ///< Heightfield: its min corner is the collider frame's origin

  bool isConcave() const { return kind == Kind::TriangleMesh || kind == Kind::Heightfield; }
};

}  // namespace qm::physics::detail
