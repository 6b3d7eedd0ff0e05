#include "game/pilot/DemolitionBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/flight/WeaponSystem.h"
#include "game/missions/types/DemolitionHeliOne.h"

namespace demolitionpilot {
namespace {

constexpr float kHoverHeight = 1.5f;     // m above the ground at the least: the rockets fly level, so low
constexpr float kAimedHeading = 0.025f;  // rad, about 1.4 degrees
constexpr float kSteadyRadius = 2.5f;    // m off the hover point
constexpr float kSteadySpeed = 1.0f;     // m/s
constexpr float kBelowAim = 1.0f;        // m the helicopter may sink under the aiming height and still fire
constexpr float kAboveAim = 2.5f;        // m it may float over it (rising ground below holds it up)
constexpr float kReloaded = WeaponSystem::kReloadTime + 0.2f;  // s between presses

// Where a rocket should go: the middle of the object's volume.
qm::Vec3 aimPoint(const qm::GameObject& object) {
  if (const auto* box = object.getComponent<qm::BoxCollider>()) return object.transform().transformPoint(box->center());
  return object.transform().position();
}

qm::Vec3 flatForward(const qm::Transform& t) {
  qm::Vec3 f = t.forward();
  f.y = 0.0f;
  return f.normalized();
}

}  // namespace

qm::GameObject* nextObject(qm::World& world, const qm::Vec3&) {
  // The rearmost along the row: its objects face along the road, so that is the least way along its own axis. The
  // choice does not depend on where the helicopter is, so it holds while the helicopter moves.
  qm::GameObject* best = nullptr;
  float bestAlong = 0.0f;
  for (DemolitionHeliOne* one : world.findObjectsOfType<DemolitionHeliOne>()) {
    if (one->isDead) continue;
    const qm::Transform& t = one->transform();
    const float along = qm::Vec3::dot(t.position(), flatForward(t));
    if (!best || along < bestAlong) best = &one->gameObject(), bestAlong = along;
  }
  return best;
}

FlightGoal aimAt(const qm::GameObject& object) {
  const qm::Vec3 aim = aimPoint(object);
  if (!object.getComponent<DemolitionHeliOne>()) {
    FlightGoal g = FlightGoal::hover(aim, 20.0f);
    g.altitude = aim.y;
    return g;
  }
  // Behind it on the road, where the objects are already down.
  FlightGoal g = FlightGoal::hover(aim - flatForward(object.transform()) * kStandOff, kHoverHeight);
  g.altitude = aim.y + kPodBelowBody;
  g.speed = 20.0f;
  g.facing = true;
  g.face = aim;
  return g;
}

bool fireWhenAimed(const FlightDirector& director, const FlightState& s, float sincePress) {
  const FlightGoal& g = director.goal();
  if (!g.facing || g.kind != Manoeuvre::Hover || sincePress < kReloaded || s.onGround) return false;
  if (director.hoverError() > kSteadyRadius || s.horizontalSpeed() > kSteadySpeed) return false;
  const float dy = s.position.y - g.altitude;
  if (dy < -kBelowAim || dy > kAboveAim) return false;
  return std::fabs(FlightDirector::headingError(s.forward, g.face - s.position)) < kAimedHeading;
}

}  // namespace demolitionpilot
