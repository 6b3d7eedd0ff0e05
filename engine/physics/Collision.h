#pragma once
// What a collision callback receives (Behaviour::onCollisionEnter/Stay/Exit).
//
// Seen from the receiving side: `collider` is the collider on the receiver's side (on the receiver's own object, or a
// child collider of the receiver's body), `otherCollider` is the one it touches. Pointers are valid during the
// callback.

#include <vector>

#include "engine/math/Vec3.h"

namespace qm {

class Body;
class Collider;
class GameObject;

struct ContactPoint {
  Vec3 point;                        ///< world point between the two surfaces
  Vec3 normal;                       ///< unit, from the other collider towards this one (the way this side is pushed)
  Collider* thisCollider = nullptr;  ///< the receiver's side
  Collider* otherCollider = nullptr;
  float separation = 0.0f;  ///< m; negative while the surfaces overlap
};

struct Collision {
  Collider* collider = nullptr;        ///< the receiver's side
  Collider* otherCollider = nullptr;   ///< the far side
  Body* body = nullptr;                ///< the receiver's body (nullptr for a static collider)
  Body* otherBody = nullptr;           ///< the far side's body (nullptr for a static collider)
  GameObject* gameObject = nullptr;    ///< the far side collider's own object (its tag and layer)
  std::vector<ContactPoint> contacts;  ///< deepest first; empty on exit
  Vec3 relativeVelocity;               ///< m/s: the far body's velocity minus this body's, before the step
};

}  // namespace qm
