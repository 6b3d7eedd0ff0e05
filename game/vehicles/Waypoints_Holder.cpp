/*
 * Keeps a lane's ordered waypoint list and works on it at creation, in play and while authoring.
 * At creation awake fills an empty list from the children, then copies the speed limits and links
 * the checkpoint groups, both of which need the finished list. Each frame update rewrites the
 * limits from that copy. The authoring calls add waypoints through appendCopy, or ground and
 * destroy those listed.
 */
#include "game/vehicles/Waypoints_Holder.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/vehicles/AIChecks.h"
#include "game/vehicles/Waypoint.h"

QM_COMPONENT(Waypoints_Holder, qm::Behaviour) {
  type.field("waypoints", &Waypoints_Holder::waypoints);
  type.field("wayinst", &Waypoints_Holder::wayinst);
  type.field("useInreaseSpeed", &Waypoints_Holder::useInreaseSpeed);
  type.field("increaseX", &Waypoints_Holder::increaseX);
  type.field("speeds", &Waypoints_Holder::speeds);
  type.field("checksMod", &Waypoints_Holder::checksMod);
  type.field("circleChecks", &Waypoints_Holder::circleChecks);
  type.field("EditMode", &Waypoints_Holder::EditMode);
  type.field("AirMode", &Waypoints_Holder::AirMode);
  type.field("showPoint", &Waypoints_Holder::showPoint);
  type.field("showLines", &Waypoints_Holder::showLines);
  type.field("colorizeWaypoints", &Waypoints_Holder::colorizeWaypoints);
  type.field("loopGizmos", &Waypoints_Holder::loopGizmos);
  type.field("color", &Waypoints_Holder::color);
  type.field("posToSpawn", &Waypoints_Holder::posToSpawn);
  type.field("nowPoint", &Waypoints_Holder::nowPoint);
  type.op("addwaypoint", &Waypoints_Holder::addwaypoint);
  type.op("groundall", &Waypoints_Holder::groundall);
  type.op("deleteallwaypoints", &Waypoints_Holder::deleteallwaypoints);
}

// An entry inside the range can be null too, so callers have to test the result either way.
Waypoint* Waypoints_Holder::at(int index) const {
  return index >= 0 && index < count() ? waypoints[static_cast<std::size_t>(index)].get() : nullptr;
}

void Waypoints_Holder::awake() {
  if (waypoints.empty())
    for (qm::Transform* child : transform().children())
      if (Waypoint* w = child->gameObject().getComponent<Waypoint>()) waypoints.emplace_back(w);
  if (useInreaseSpeed) {
    speeds.clear();
    // An empty entry still stores 100, which keeps speeds and waypoints matched index by index for
    // update.
    for (const auto& w : waypoints) speeds.push_back(w ? w->percentspeed : 100.0f);
  }
  if (checksMod) chainChecks();
}

void Waypoints_Holder::chainChecks() {
  auto checksAt = [this](std::size_t i) {
    return waypoints[i] ? waypoints[i]->gameObject().getComponent<AIChecks>() : nullptr;
  };
  const std::size_t n = waypoints.size();
  // With three groups on a closed lane the links run 0 to 1, 1 to 2 and 2 to 0. A waypoint without
  // a group is not bridged: the group before it gets a null nextId.
  for (std::size_t i = 0; i < n; ++i) {
    AIChecks* here = checksAt(i);
    if (!here) continue;
    // The last group leads back to the first only on a closed chain; an open chain ends there.
    if (i + 1 < n)
      here->nextId = checksAt(i + 1);
    else if (circleChecks)
      here->nextId = checksAt(0);
  }
}

void Waypoints_Holder::update() {
  if (!useInreaseSpeed) return;
  // Scaling starts from the stored limit, so it does not compound: 80 at increaseX 1.5 is 120 on
  // every frame. Waypoints appended after creation have no stored limit; the shorter length leaves
  // them alone.
  const std::size_t n = std::min(speeds.size(), waypoints.size());
  for (std::size_t i = 0; i < n; ++i)
    if (waypoints[i]) waypoints[i]->percentspeed = increaseX * speeds[i];
}

Waypoint* Waypoints_Holder::appendCopy(const qm::Vec3& position, const qm::Quat& rotation) {
  qm::GameObject* model = wayinst.empty() ? nullptr : world().loadTemplate(wayinst);
  if (!model) {
    qm::log::warning("lane '" + gameObject().name() + "': no waypoint template to add");
    return nullptr;
  }
  qm::GameObject& copy = world().instantiate(*model, position, rotation, &transform());
  // Named before the list grows, so the copy added to four waypoints becomes "w5".
  copy.setName("w" + std::to_string(count() + 1));
  Waypoint* w = copy.getComponent<Waypoint>();
  if (!w) w = &copy.addComponent<Waypoint>();
  waypoints.emplace_back(w);
  return w;
}

void Waypoints_Holder::addwaypoint(bool editorcamera) {
  const Waypoint* last = waypoints.empty() ? nullptr : waypoints.back().get();
  if (editorcamera || !last)
    appendCopy(transform().position(), transform().rotation());
  else
    appendCopy(last->transform().position(), last->transform().rotation());
}

void Waypoints_Holder::checkRay(const qm::Vec3& pos) { appendCopy(pos, transform().rotation()); }

void Waypoints_Holder::groundall() {
  for (const auto& w : waypoints)
    if (w) w->ToGround();
}

void Waypoints_Holder::deleteallwaypoints() {
  // The objects are destroyed first, because the list is what leads to them.
  for (const auto& w : waypoints)
    if (w) world().destroy(&w->gameObject());
  waypoints.clear();
}
