#pragma once
// Physics queries and settings of the current world, for game code:
//
//   RaycastHit hit;
//   if (physics::raycast(pos + Vec3::up(), Vec3::down(), hit, 300.0f, 4624)) ground = hit.distance;
//
// They use the PhysicsWorld of World::current(); without one they find nothing (logged once).

#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"

namespace qm {

class Collider;

namespace physics {

bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
/// Whether anything is hit (no hit details).
bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                   int layerMask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::Collide);
bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
std::vector<Collider*> overlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);

/// m/s² (the project's gravity until changed).
Vec3 gravity();
void setGravity(const Vec3& g);

}  // namespace physics
}  // namespace qm
