/*
 * Keeps a list of the waypoints inside the volume and mirrors it in their disabledForSpawn flags.
 * Entering adds and marks, leaving removes and unmarks, and releaseAll unmarks whatever is left.
 * Both ways of removal, the explicit operation and onDestroy, go through releaseAll.
 */
#include "game/vehicles/wayDiabler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/vehicles/Waypoint.h"

QM_COMPONENT(wayDiabler, qm::Behaviour) {
  type.field("waypoints", &wayDiabler::waypoints);
  type.field("count", &wayDiabler::count);
  type.op("EnablingWaypointsOnSpawn", &wayDiabler::EnablingWaypointsOnSpawn);
}

void wayDiabler::onTriggerEnter(qm::Collider& other) {
  Waypoint* w = other.gameObject().getComponent<Waypoint>();
  if (!w) return;
  waypoints.emplace_back(w);
  count = static_cast<int>(waypoints.size());
  w->disabledForSpawn = true;
}

void wayDiabler::onTriggerExit(qm::Collider& other) {
  Waypoint* w = other.gameObject().getComponent<Waypoint>();
  if (!w) return;
  // Only a waypoint this blocker holds is released: one that never entered (or another car's) stays as it is.
  auto it = std::find(waypoints.begin(), waypoints.end(), w);
  if (it == waypoints.end()) return;
  waypoints.erase(it);
  count = static_cast<int>(waypoints.size());
  w->disabledForSpawn = false;
}

void wayDiabler::releaseAll() {
  // A waypoint may be gone before its blocker, so each reference is tested. Emptying the list
  // makes a second call do nothing.
  for (const auto& w : waypoints)
    if (w) w->disabledForSpawn = false;
  waypoints.clear();
  count = 0;
}

void wayDiabler::EnablingWaypointsOnSpawn() {
  transform().setParent(nullptr);
  // The volume goes off before the release, so that a waypoint is not marked anew after its flag
  // was cleared.
  if (auto* sphere = gameObject().getComponent<qm::SphereCollider>()) sphere->setEnabled(false);
  releaseAll();
  // onDestroy calls releaseAll once more and finds the list already empty.
  world().destroy(&gameObject());
}

void wayDiabler::onDestroy() { releaseAll(); }
