#include "game/pilot/EscortBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/pilot/GroundProbe.h"
#include "game/vehicles/AiPhysique.h"
#include "game/vehicles/BoatMove.h"

namespace escortpilot {

namespace {

constexpr float kMovingSpeed = 1.0f;  // m/s: slower than this the vehicle counts as at rest
constexpr float kHeightStep = 5.0f;   // m: the hover height changes by whole steps (each change restarts the hover)

qm::Vec3 flatOf(const qm::Vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

qm::Vec3 followPoint(const qm::Vec3& at, const qm::Vec3& velocity, const qm::Vec3& from, float above) {
  const qm::Vec3 way = flatOf(velocity);
  const float speed = way.length();
  qm::Vec3 point;
  if (speed >= kMovingSpeed) {
    point = at - way * (kTrail / speed);
  } else {
    // At rest: short of it on the way from the helicopter, so that the wait is clear of it.
    const qm::Vec3 back = flatOf(from - at);
    const float d = back.length();
    point = d > kTrail ? at + back * (kTrail / d) : qm::Vec3(from.x, at.y, from.z);
  }
  point.y = at.y + above;
  return point;
}

FlightGoal followVehicle(const qm::GameObject& vehicle) {
  qm::Vec3 velocity;
  if (const qm::Body* body = vehicle.getComponent<qm::Body>()) velocity = body->velocity();
  const qm::GameObject* heli = vehicle.world().find("Player");
  const qm::Vec3 at = vehicle.transform().position();
  const qm::Vec3 from = heli ? heli->transform().position() : at;
  const bool heliChase = vehicle.getComponent<AiPhysique>() != nullptr;
  const bool atSea = vehicle.getComponent<BoatMove>() != nullptr;
  const qm::Vec3 point = followPoint(at, velocity, from, heliChase ? kAboveHeli : kAboveBoat);
  const WorldGroundProbe ground;
  const float over = point.y - ground.surfaceHeight(point.x, point.z);
  const float floor = atSea ? kMinOverSea : kMinOverLand;
  FlightGoal g = FlightGoal::hover(point, std::max(floor, std::round(over / kHeightStep) * kHeightStep));
  g.speed = 30.0f;
  g.velocity = flatOf(velocity);
  return g;
}

}  // namespace escortpilot
