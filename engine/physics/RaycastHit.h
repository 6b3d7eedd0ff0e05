#pragma once
// What a ray cast or sphere cast reports, and the options every physics query takes.

#include <limits>

#include "engine/math/Vec3.h"

namespace qm {

class Body;
class Collider;
class GameObject;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

namespace physics {
/// Layer masks: bit n set = layer n is tested.
inline constexpr int kAllLayers = -1;
/// Every layer except 2 ("Ignore Raycast").
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);
/// "No limit" for query distances (queries are cut to kMaxQueryDistance).
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kMaxQueryDistance = 10000.0f;  ///< m
}  // namespace physics

struct RaycastHit {
  float distance = 0.0f;         ///< m along the ray (a sphere cast: how far the sphere's centre travelled)
  Vec3 point;                    ///< world point of the hit surface
  Vec3 normal;                   ///< unit surface normal at the hit, pointing out of the collider
  Collider* collider = nullptr;  ///< the collider hit (valid until the end of the frame phase)
  Body* body = nullptr;          ///< its body, nullptr for a static collider

  /// The collider's object (its tag and layer are the hit's tag and layer).
  GameObject* gameObject() const;
};

}  // namespace qm
