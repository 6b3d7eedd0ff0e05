#include "game/pilot/HerdingBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/missions/types/BirdExt.h"
#include "game/missions/types/BirdExtOne.h"
#include "game/missions/types/WolfOne.h"

namespace herding {
namespace {
constexpr float kHerdCruise = 25.0f;     // m/s between animals
constexpr float kTransitHeight = 18.0f;  // m above the ground: over the farm's poplars (14 m) with the rotor clear
constexpr float kComeDown = 12.0f;       // m, horizontally from the hover point: the descent to it starts here

// The hover at `point`: high over the trees on the way, down to `low` only once nearly over the point, so that the
// slide in never runs the rotor into a tree or a roof beside the fields.
FlightGoal herdHover(const qm::GameObject& target, const qm::Vec3& point, float low) {
  float height = low;
  if (const qm::GameObject* heli = target.world().find("Player")) {
    qm::Vec3 off = point - heli->transform().position();
    off.y = 0.0f;
    if (off.length() > kComeDown) height = kTransitHeight;
  }
  FlightGoal g = FlightGoal::hover(point, height);
  g.speed = kHerdCruise;
  return g;
}
}  // namespace

FlightGoal herdApproach(const qm::GameObject& target) {
  const qm::Vec3 at = target.transform().position();
  const WolfOne* animal = target.getComponent<WolfOne>();
  if (!animal) return herdHover(target, at, kOverBird);
  // Behind it as it stands towards its node: a push from there sends it the way its route goes.
  qm::Vec3 away = at - animal->vGoal;
  away.y = 0.0f;
  away = away.length() > 0.5f ? away.normalized() : -target.transform().forward();
  return herdHover(target, at + away * kBehind, kHerdHeight);
}

qm::GameObject* birdToScare(qm::World& world, const qm::Vec3& from) {
  const BirdExt* mission = world.findOptionalComponent<BirdExt>("Mission");
  if (!mission || mission->isFinished) return nullptr;
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (BirdExtOne* bird : mission->gameObject().getComponentsInChildren<BirdExtOne>()) {
    if (bird->isOut || bird->AnimStep != BirdExtOne::kPerched) continue;
    const float d = (bird->transform().position() - from).length();
    if (!best || d < bestDistance) best = &bird->gameObject(), bestDistance = d;
  }
  return best;
}

}  // namespace herding
