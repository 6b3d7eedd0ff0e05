#include "game/pilot/CargoBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/flight/Aimant.h"
#include "game/flight/CanMagnet.h"
#include "game/missions/types/CargoMission.h"
#include "game/missions/types/CargoZones.h"
#include "game/pilot/FlightState.h"

namespace {

constexpr float kCargoCruise = 25.0f;  // m/s between the pickup and the delivery, a load swinging below
constexpr float kPress = 0.4f;         // m the magnet is let down below the object's top, so that it touches
// Over the delivery place the pilot first settles high enough for the load to hang clear of the delivery zone,
// then lets it down into the zone: a load let go while it still swings or drifts would tumble.
constexpr float kAboveDelivery = 16.0f;   // m over the place while settling
constexpr float kLoadClearance = 0.3f;    // m between the load's bottom and the ground once settled and let down
constexpr float kSettledWithin = 4.0f;    // m from the place, horizontally
constexpr float kSettledSpeed = 1.5f;     // m/s, horizontal
constexpr float kSetApart = 6.0f;         // m between the places where the loads are set down, side by side (east-west)
constexpr float kWinchBelowBody = 1.25f;  // m, the winch point under the helicopter's origin (when not found)

CargoMission* cargoOf(const qm::World& world) { return world.findOptionalComponent<CargoMission>("Mission"); }

float winchDrop(const qm::World& world) {
  const qm::GameObject* winch = world.find("PlayerLadder");
  const qm::GameObject* player = world.find("Player");
  if (!winch || !player) return kWinchBelowBody;
  return player->transform().position().y - winch->transform().position().y;
}

// The object's top when it stands upright (its box's top face).
float topOf(const qm::GameObject& object) {
  const qm::Transform& t = object.transform();
  if (const auto* box = object.getComponent<qm::BoxCollider>())
    return t.position().y + (box->center().y + 0.5f * box->size().y) * t.lossyScale().y;
  return t.position().y + 2.0f;
}

// m from the helicopter's origin down to the bottom of what the magnet holds, hanging straight.
float loadBottomBelowBody(const Aimant& magnet, const qm::World& world) {
  float load = 0.0f;
  for (const qm::Ref<CanMagnet>& can : magnet.AttachedObj)
    if (can) load = std::max(load, topOf(can->gameObject()) - can->transform().position().y);
  return winchDrop(world) + magnet.reachBelowWinch() + load;
}

}  // namespace

FlightGoal cargoApproach(const qm::GameObject& target) {
  const CargoMission* mission = cargoOf(target.world());
  const Aimant* magnet = mission ? mission->myAimant.get() : nullptr;
  FlightGoal g;
  if (target.getComponent<CanMagnet>() && magnet) {
    // Low over the object, the helicopter's height set by what hangs under it rather than by the ground.
    g = FlightGoal::hover(target.transform().position(), 1.0f);
    g.altitude = topOf(target) + magnet->reachBelowWinch() + winchDrop(target.world()) - kPress;
  } else if (magnet && magnet->holding() && !target.getComponent<CargoStar>()) {
    // Each load goes down beside the last one rather than on top of it.
    const float n = static_cast<float>(mission->allChildren.size());
    const qm::Vec3 place =
        target.transform().position() + qm::Vec3((Config::currentScore2 - 0.5f * (n - 1.0f)) * kSetApart, 0.0f, 0.0f);
    FlightState s;
    const bool settled = FlightState::read(target.world(), s) && s.horizontalSpeed() < kSettledSpeed &&
                         std::hypot(s.position.x - place.x, s.position.z - place.z) < kSettledWithin;
    g = FlightGoal::hover(place,
                          settled ? loadBottomBelowBody(*magnet, target.world()) + kLoadClearance : kAboveDelivery);
  } else {
    g = FlightGoal::hover(target.transform().position(), 20.0f);
    g.altitude = target.transform().position().y;
  }
  g.speed = kCargoCruise;
  return g;
}

qm::GameObject* cargoAside(qm::World& world, const qm::Vec3& from) {
  CargoMission* mission = cargoOf(world);
  if (!mission || mission->isFinnished || mission->StepIntro || !mission->myAimant) return nullptr;
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  const auto consider = [&](qm::GameObject& o) {
    const float d = (o.transform().position() - from).length();
    if (!best || d < bestDistance) best = &o, bestDistance = d;
  };
  if (mission->myAimant->holding()) {
    for (CargoStar* star : mission->gameObject().getComponentsInChildren<CargoStar>())
      if (star->gameObject().activeInHierarchy()) consider(star->gameObject());
  } else {
    for (const qm::Ref<CanMagnet>& can : mission->allChildren)
      if (can && !can->isInTrash) consider(can->gameObject());
  }
  return best;
}
