#include "game/pilot/RadarBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/missions/types/RadarMain.h"
#include "game/missions/types/RadarMission.h"
#include "game/missions/types/RadarStar.h"
#include "game/ui/RadarController.h"
#include "game/ui/RadarGeometry.h"

namespace radarpilot {
namespace {

constexpr float kChaseSpeed = 34.0f;  // m/s: faster than the fleeing car, to catch up

// The velocity of what `o` rides on (the car's body), zero for something that does not move.
qm::Vec3 velocityOf(const qm::GameObject& o) {
  const qm::Body* body = o.getComponentInParent<qm::Body>();
  return body ? body->velocity() : qm::Vec3();
}

qm::Vec3 horizontal(const qm::Vec3& v) { return {v.x, 0.0f, v.z}; }

FlightGoal overMoving(const qm::GameObject& target, float height) {
  FlightGoal g = FlightGoal::hover(target.transform().position(), height);
  g.velocity = velocityOf(target);
  g.speed = kChaseSpeed;
  return g;
}

RadarMission* searchOf(const qm::World& world) { return world.findOptionalComponent<RadarMission>("Mission"); }

}  // namespace

qm::Vec3 blipOnMap(const qm::Vec3& centre, float h, float l, float range) {
  const float perUnit = range / RadarGeometry::kDiscRadius;
  return {centre.x + h * perUnit, centre.y, centre.z + l * perUnit};
}

FlightGoal approach(const qm::GameObject& target) {
  if (target.getComponent<RadarController>()) return searchApproach(target);
  if (target.getComponent<RadarStar>()) {
    // Through the star at its own height.
    FlightGoal g = FlightGoal::hover(target.transform().position(), 5.0f);
    g.altitude = target.transform().position().y;
    g.speed = kChaseSpeed;
    return g;
  }
  return arrestApproach(target);
}

FlightGoal arrestApproach(const qm::GameObject& target) {
  const qm::GameObject* heli = target.world().find("Player");
  const qm::Vec3 off = heli ? target.transform().position() - heli->transform().position() : qm::Vec3();
  // Far off, a chase high enough for the roadside; close in, down onto the roof's box at the car's pace.
  if (horizontal(off).length() > kCloseIn) return overMoving(target, kChaseHeight);
  return overMoving(target, kContactHeight);
}

qm::GameObject* aside(qm::World& world, const qm::Vec3& from) {
  if (RadarMission* search = searchOf(world)) {
    if (search->isFinnished || !search->Radar) return nullptr;
    return search->Radar.get();
  }
  const RadarMain* arrest = world.findOptionalComponent<RadarMain>("Mission");
  if (!arrest || arrest->isFinnished) return nullptr;
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (RadarStar* star : world.findObjectsOfType<RadarStar>()) {
    qm::GameObject& o = star->gameObject();
    if (!o.activeInHierarchy()) continue;  // taken
    const float d = (o.transform().position() - from).length();
    if (!best || d < bestDistance) best = &o, bestDistance = d;
  }
  return best;
}

FlightGoal searchApproach(const qm::GameObject& radarObject) {
  const qm::World& world = radarObject.world();
  const RadarMission* search = searchOf(world);
  const qm::GameObject* heli = world.find("Player");
  const qm::Vec3 here = heli ? heli->transform().position() : qm::Vec3();
  const qm::GameObject* beacon = search ? search->beacon.get() : nullptr;
  // In sight: over the car, inside the capture range.
  if (beacon && horizontal(beacon->transform().position() - here).length() < kInSight)
    return overMoving(*beacon, kOverRobber);
  // Else the radar's word: the nearest blip shown, back on the map.
  const RadarController* radar = radarObject.getComponent<RadarController>();
  if (radar && radar->RadarCenter) {
    const qm::Vec3 centre = radar->RadarCenter->transform().position();
    bool found = false;
    qm::Vec3 best;
    for (const RadarController::BlipContainer& c : radar->trackedObjects) {
      const qm::GameObject* blip = c.blip.get();
      if (!blip || !blip->activeSelf()) continue;
      const qm::Vec3 p = blip->transform().localPosition();
      const qm::Vec3 at = blipOnMap(centre, p.x, p.y, radar->RadarRange);
      if (!found || (at - here).length() < (best - here).length()) best = at, found = true;
    }
    if (found) {
      FlightGoal g = FlightGoal::hover(best, kSearchHeight);
      g.speed = kChaseSpeed;
      return g;
    }
  }
  // Nothing on the screen yet: climb where it is and watch the beam go round.
  return FlightGoal::hover(here, kSearchHeight);
}

}  // namespace radarpilot
