/*
 * Forwards the free physics functions to the PhysicsWorld system of the current world. It is
 * looked up again on each call and no pointer is kept, so switching worlds needs no update here.
 * Queries and setGravity go through current(), which warns when the system is absent; the queries
 * then return false or an empty list.
 */
#include "engine/physics/Physics.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace qm {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

namespace physics {
namespace {

PhysicsWorld* current() {
  PhysicsWorld* p = World::hasCurrent() ? World::current().system<PhysicsWorld>() : nullptr;
  if (!p) {
    // The flag is shared by all callers and never reset, so one warning covers the whole process,
    // even if worlds come and go later.
    static bool logged = false;
    if (!logged) log::warning("physics query without a physics world: nothing is hit");
    logged = true;
  }
  return p;
}

}  // namespace

bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggers triggers) {
  PhysicsWorld* p = current();
  return p && p->raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, QueryTriggers triggers) {
  RaycastHit hit;
  // Runs the full query and drops the details, so both overloads agree on what counts as a hit.
  return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                   QueryTriggers triggers) {
  PhysicsWorld* p = current();
  return p ? p->raycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                int layerMask, QueryTriggers triggers) {
  PhysicsWorld* p = current();
  return p && p->sphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> overlapSphere(const Vec3& center, float radius, int layerMask, QueryTriggers triggers) {
  PhysicsWorld* p = current();
  return p ? p->overlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

Vec3 gravity() {
  // Does not use current(): reading gravity without a world is valid, falls back to the project
  // setting and logs nothing.
  PhysicsWorld* p = World::hasCurrent() ? World::current().system<PhysicsWorld>() : nullptr;
  return p ? p->gravity() : ProjectSettings::current().gravity;
}

void setGravity(const Vec3& g) {
  // Without a physics world the value is dropped, and gravity() keeps returning the project
  // setting.
  if (PhysicsWorld* p = current()) p->setGravity(g);
}

}  // namespace physics
}  // namespace qm
