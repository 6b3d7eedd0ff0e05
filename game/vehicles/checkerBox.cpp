#include "game/vehicles/checkerBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/Waypoint.h"
#include "game/vehicles/Waypoints_Holder.h"

QM_COMPONENT(checkerBox, qm::Behaviour) {
  type.field("waypoints", &checkerBox::waypoints);
  type.field("count", &checkerBox::count);
  type.field("Center", &checkerBox::Center);
  type.field("SpawnPoint", &checkerBox::SpawnPoint);
  type.field("nWay", &checkerBox::nWay);
  type.field("nholder", &checkerBox::nholder);
  type.field("goChecking", &checkerBox::goChecking);
  type.field("canSpawnMoveOutside", &checkerBox::canSpawnMoveOutside);
  type.op("DeleteOldPoints", &checkerBox::DeleteOldPoints);
}

void checkerBox::onTriggerEnter(qm::Collider& other) {
  if (Waypoint* w = other.gameObject().getComponent<Waypoint>()) offer(*w);
}

void checkerBox::offer(Waypoint& w) {
  if (w.useByChecker || w.isJunction()) return;
  if (!canSpawnMoveOutside) {
    const Waypoints_Holder* lane = w.holder();
    if (!lane || lane->count() == 0 || !Center) return;
    // The lane's waypoint at 0-based index id + 1 is two waypoints on from this one (its id counts from 1): the
    // test looks a little further ahead than the next waypoint.
    const Waypoint* ahead = w.id >= lane->count() - 1 ? lane->at(0) : lane->at(w.id + 1);
    if (!ahead) return;
    const qm::Vec3 c = Center->transform().position();
    if ((ahead->transform().position() - c).sqrLength() >= (w.transform().position() - c).sqrLength()) return;
  }
  waypoints.emplace_back(&w);
  count = static_cast<int>(waypoints.size());
  w.useByChecker = true;
  goChecking = true;
}

void checkerBox::update() {
  if (!goChecking) return;
  if (waypoints.empty()) {
    goChecking = false;
    return;
  }
  Waypoint* w = waypoints[static_cast<std::size_t>(qm::Random::range(0, count))].get();
  // A collected waypoint that has gone is skipped like a blocked one: another is drawn next frame.
  if (!w || w->disabledForSpawn) return;
  SpawnPoint = w;
  nWay = w->id;
  nholder = w->holderId;
  goChecking = false;
}

void checkerBox::DeleteOldPoints() {
  for (const auto& w : waypoints)
    if (w) w->useByChecker = false;
  waypoints.clear();
  count = 0;
  SpawnPoint = nullptr;
}
