/*
 * Registers the waypoint's fields and its ToGround operation, and gives the two lookups that reach
 * beyond the point itself: up to its lane and down to the ground.
 */
#include "game/vehicles/Waypoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "game/core/Layers.h"
#include "game/vehicles/Waypoints_Holder.h"

QM_COMPONENT(Waypoint, qm::Behaviour) {
  type.field("holderId", &Waypoint::holderId);
  type.field("id", &Waypoint::id);
  type.field("percentspeed", &Waypoint::percentspeed);
  type.field("Turns", &Waypoint::Turns);
  type.field("useByChecker", &Waypoint::useByChecker);
  type.field("disabledForSpawn", &Waypoint::disabledForSpawn);
  type.field("changedist", &Waypoint::changedist);
  type.field("radius", &Waypoint::radius);
  type.field("color", &Waypoint::color);
  type.field("isTurn", &Waypoint::isTurn);
  type.op("ToGround", &Waypoint::ToGround);
}

// Only the direct parent is searched, and afresh on each call, so a waypoint nested any deeper
// gets null.
Waypoints_Holder* Waypoint::holder() const {
  qm::Transform* parent = transform().parent();
  return parent ? parent->gameObject().getComponent<Waypoints_Holder>() : nullptr;
}

void Waypoint::ToGround() {
  qm::RaycastHit hit;
  // Starting 1 m up lets a waypoint lying on or slightly under the surface still hit it.
  const qm::Vec3 from = transform().position() + qm::Vec3::up() * 1.0f;
  if (qm::physics::raycast(from, qm::Vec3::down(), hit, 300.0f, layer::mask({layer::kGround}),
                           qm::QueryTriggers::Ignore))
    transform().setPosition(hit.point);
}
