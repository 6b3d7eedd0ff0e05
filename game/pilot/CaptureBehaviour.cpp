/*
 * Computes hover goals for the two chases from the scene as it is now, keeping no state between
 * calls. chaseCar aims ahead of the moving body that carries the beacon; searchWithSpotlight
 * hovers over the beacon until the truck is revealed, then stands back from it with the nose on
 * it. Both cap the approach at kCaptureCruise.
 */
#include "game/pilot/CaptureBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "game/missions/types/ChaseMission1.h"

namespace capturepilot {
namespace {

constexpr float kCaptureCruise = 30.0f;  // m/s at most towards the hover point

// The body that carries `o` (the car under its beacon), or null.
const qm::Body* carrierOf(const qm::GameObject& o) {
  // The walk begins at the object itself, so its own body wins over a parent's, and the nearest
  // parent's over those further up.
  for (const qm::Transform* t = &o.transform(); t; t = t->parent())
    if (const qm::Body* b = t->gameObject().getComponent<qm::Body>()) return b;
  return nullptr;
}

}  // namespace

qm::Vec3 leadPoint(const qm::Vec3& position, const qm::Vec3& velocity, float lead) {
  qm::Vec3 ahead(velocity.x * lead, 0.0f, velocity.z * lead);
  const float length = ahead.length();
  // A car at 20 m/s with a 2.5 s lead gives 50 m, kept as it is; at 30 m/s the 75 m are scaled to
  // 60 in the same direction.
  if (length > kChaseLeadMax) ahead = ahead * (kChaseLeadMax / length);
  return position + ahead;
}

qm::Vec3 spotStandOff(const qm::Vec3& from, const qm::Vec3& target, float height, float pitchDeg) {
  // The light, the ground and the height form a right triangle: 25 m up at 24 degrees gives about
  // 56 m of stand-off. The pitch must be above 0, or the division fails.
  const float reach = height / std::tan(pitchDeg * qm::math::kDeg2Rad);
  qm::Vec3 back(from.x - target.x, 0.0f, from.z - target.z);
  const float length = back.length();
  // Right over the target there is no line to come along: stand off to the south.
  back = length > 1e-3f ? back * (1.0f / length) : qm::Vec3(0.0f, 0.0f, -1.0f);
  return qm::Vec3(target.x + back.x * reach, target.y, target.z + back.z * reach);
}

FlightGoal chaseCar(const qm::GameObject& beacon) {
  const qm::Body* car = carrierOf(beacon);
  const qm::Vec3 at = beacon.transform().position();
  // Without a body there is no velocity to lead by, so the goal is the beacon's own position.
  FlightGoal g = FlightGoal::hover(car ? leadPoint(at, car->velocity(), kChaseLead) : at, kChaseHeight);
  g.speed = kCaptureCruise;
  return g;
}

FlightGoal searchWithSpotlight(const qm::GameObject& beacon) {
  const ChaseMission1* search = beacon.world().findOptionalComponent<ChaseMission1>("Mission");
  const qm::GameObject* truck = search ? search->goalCapture.get() : nullptr;
  if (!search || !search->waypointPathed || !truck) {
    FlightGoal g = FlightGoal::hover(beacon.transform().position(), kSearchHeight);
    g.speed = kCaptureCruise;
    return g;
  }
  const qm::GameObject* heli = beacon.world().find("Player");
  const qm::Vec3 target = truck->transform().position();
  // Uses the helicopter's current position, so the stand-off point lies on the side it is coming
  // from instead of across the truck.
  const qm::Vec3 from = heli ? heli->transform().position() : beacon.transform().position();
  FlightGoal g = FlightGoal::hover(spotStandOff(from, target, kSpotHeight, ChaseMission1::kSpotPitch), kSpotHeight);
  g.speed = kCaptureCruise;
  g.facing = true;
  g.face = target;
  return g;
}

}  // namespace capturepilot
