// Ray casts, sphere casts and sphere overlaps against the current state of the world.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace qm {
namespace {

using physics::detail::BulletScene;
using physics::detail::ColliderRec;
using physics::detail::RawHit;

// Masks test layers per collider (the scene tests them per object first).
BulletScene::Accept makeAccept(int layerMask, QueryTriggers triggers) {
  // Unsigned, so that shifting a mask with bit 31 set (such as -1, every layer) brings in zeros
  // and not copies of the sign.
  const auto bits = static_cast<std::uint32_t>(layerMask);
  return [bits, triggers](void* owner) {
    const auto* c = static_cast<const ColliderRec*>(owner);
    if (triggers == QueryTriggers::Ignore && c->trigger) return false;
    // The range test must come first, as shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. With mask 4624 (bits 4, 9 and 12), layer 9 gives 4624 >> 9 = 9, whose
    // lowest bit is set, so it passes; layer 10 gives 4 and is refused.
    return c->layer >= 0 && c->layer < 32 && ((bits >> c->layer) & 1u) != 0;
  };
}

// `length` must be the clamped length the cast was made with, since the fraction is relative to
// it: 0.25 of a 200 m cast is 50 m. The body stays null for a collider that has none.
RaycastHit toHit(const RawHit& h, float length) {
  const auto* c = static_cast<const ColliderRec*>(h.owner);
  RaycastHit out;
  out.distance = h.fraction * length;
  out.point = h.point;
  out.normal = h.normal;
  out.collider = c->collider;
  out.body = c->body ? c->body->body : nullptr;
  return out;
}

std::uint64_t idOf(const RawHit& h) { return static_cast<const ColliderRec*>(h.owner)->id; }

// Equal distances are ordered by instance id, so results do not depend on Bullet's traversal.
bool nearer(const RawHit& a, const RawHit& b) {
  return a.fraction != b.fraction ? a.fraction < b.fraction : idOf(a) < idOf(b);
}

// Turns the caller's direction and distance into a unit vector and a finite length; the default
// distance is infinite and would give no usable end point. False for a zero direction and for a
// zero, negative or NaN distance, and callers then report no hit. Both outputs are written even
// when it fails.
bool castLength(const Vec3& direction, float maxDistance, Vec3& unit, float& length) {
  unit = direction.normalized();
  length = std::min(maxDistance, physics::kMaxQueryDistance);
  return unit.sqrLength() > 0.0f && length > 0.0f;
}

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
  Vec3 unit;
  float length = 0.0f;
  if (!castLength(direction, maxDistance, unit, length)) return false;
  impl_->sync(false);
  std::vector<RawHit> hits;
  impl_->scene.raycast(origin, origin + unit * length, static_cast<std::uint32_t>(layerMask),
                       triggers == QueryTriggers::Collide, false, makeAccept(layerMask, triggers), hits);
  if (hits.empty()) return false;
  // min_element needs a non-empty list, hence the return above, which also leaves the caller's
  // `hit` untouched on a miss.
  hit = toHit(*std::min_element(hits.begin(), hits.end(), nearer), length);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
  Vec3 unit;
  float length = 0.0f;
  if (!castLength(direction, maxDistance, unit, length)) return {};
  impl_->sync(false);
  std::vector<RawHit> hits;
  // Differs from raycast() in the `true` flag, which asks the scene for all hits and not just the
  // nearest.
  impl_->scene.raycast(origin, origin + unit * length, static_cast<std::uint32_t>(layerMask),
                       triggers == QueryTriggers::Collide, true, makeAccept(layerMask, triggers), hits);
  // One hit per collider: its nearest (a mesh can be crossed several times).
  std::sort(hits.begin(), hits.end(), nearer);
  std::vector<RaycastHit> out;
  std::vector<const void*> seen;
  for (const RawHit& h : hits) {
    // Because the list is sorted, the first hit met for an owner is its nearest, and the result
    // runs from near to far. Hits A 0.2, B 0.3, A 0.6 give A at 0.2, then B.
    if (std::find(seen.begin(), seen.end(), h.owner) != seen.end()) continue;
    seen.push_back(h.owner);
    out.push_back(toHit(h, length));
  }
  return out;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggers triggers) {
  Vec3 unit;
  float length = 0.0f;
  // Written as a negated test so that a NaN radius is refused along with zero and negative ones.
  if (!(radius > 0.0f) || !castLength(direction, maxDistance, unit, length)) return false;
  impl_->sync(false);
  std::vector<RawHit> hits;
  impl_->scene.sphereCast(origin, origin + unit * length, radius, static_cast<std::uint32_t>(layerMask),
                          triggers == QueryTriggers::Collide, makeAccept(layerMask, triggers), hits);
  if (hits.empty()) return false;
  hit = toHit(*std::min_element(hits.begin(), hits.end(), nearer), length);
  return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
  impl_->sync(false);
  std::vector<void*> owners;
  impl_->scene.overlapSphere(center, radius, static_cast<std::uint32_t>(layerMask), triggers == QueryTriggers::Collide,
                             makeAccept(layerMask, triggers), owners);
  // Ordered by instance id, not by distance from the centre, so the same overlap gives the same
  // order whatever the scene's traversal or the records' addresses.
  std::sort(owners.begin(), owners.end(), [](const void* a, const void* b) {
    return static_cast<const ColliderRec*>(a)->id < static_cast<const ColliderRec*>(b)->id;
  });
  std::vector<Collider*> out;
  for (void* o : owners) out.push_back(static_cast<ColliderRec*>(o)->collider);
  return out;
}

}  // namespace qm
