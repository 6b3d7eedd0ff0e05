#include "game/pilot/FireBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/flight/Bucket.h"
#include "game/missions/types/CanadairFire.h"
#include "game/missions/types/CanadairMain.h"

namespace firepilot {
namespace {

constexpr float kFireCruise = 30.0f;  // m/s between the water and the fires
constexpr float kPressAgain = 0.6f;   // s between presses, so one press is seen before the next
constexpr float kOffFireStop = 1.5f;  // s off every fire before the stream is stopped (a swinging bucket)

// The running fire mission and the helicopter's position, seen again each frame by the aside (which runs before
// approach and press in a frame).
qm::Ref<CanadairMain> running;
qm::Vec3 helicopterAt;

bool wantsWater(const CanadairMain& mission) {
  const Bucket* bucket = mission.myBucket.get();
  return mission.FillwaterCL <= 0.0f || (bucket && bucket->isWatter && mission.FillwaterCL < 1.0f);
}

qm::GameObject* nearestOf(const std::vector<qm::GameObject*>& candidates, const qm::Vec3& from) {
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (qm::GameObject* o : candidates) {
    const float d = (o->transform().position() - from).length();
    if (!best || d < bestDistance) best = o, bestDistance = d;
  }
  return best;
}

}  // namespace

qm::GameObject* aside(qm::World& world, const qm::Vec3& from) {
  running = world.findOptionalComponent<CanadairMain>("Mission");
  helicopterAt = from;
  CanadairMain* mission = running.get();
  if (!mission) return nullptr;
  std::vector<qm::GameObject*> candidates;
  if (mission->isFinnished) {
    if (qm::Transform* stars = mission->transform().find("Stars"))
      for (qm::Transform* star : stars->children())
        if (star->gameObject().activeInHierarchy()) candidates.push_back(&star->gameObject());
    return nearestOf(candidates, from);
  }
  if (wantsWater(*mission)) {
    qm::Transform* mark = mission->transform().find("WaterMark");
    return mark ? &mark->gameObject() : nullptr;
  }
  for (const qm::Ref<CanadairFire>& fire : mission->allChildren)
    if (fire && fire->isLife > 0.0f) candidates.push_back(&fire->gameObject());
  return nearestOf(candidates, from);
}

FlightGoal approach(const qm::GameObject& target) {
  const qm::Vec3 at = target.transform().position();
  if (target.getComponent<CanadairFire>()) {
    const qm::Vec3 off(at.x - helicopterAt.x, 0.0f, at.z - helicopterAt.z);
    FlightGoal g = FlightGoal::hover(at, off.length() < kDescendRadius ? kPourHeight : kTransitHeight);
    g.speed = kFireCruise;
    return g;
  }
  if (target.name() == "WaterMark") {
    FlightGoal g = FlightGoal::hover(at, kDipHeight);
    g.speed = kFireCruise;
    return g;
  }
  // A star floating over the way to the pad (or the arrow's target): at its own height.
  FlightGoal g = FlightGoal::hover(at, 20.0f);
  g.altitude = at.y;
  g.speed = kFireCruise;
  return g;
}

bool press(const FlightDirector&, const FlightState&, float sincePress) {
  const CanadairMain* mission = running.get();
  if (!mission || sincePress < kPressAgain) return false;
  const bool overFire = Config::currentScore2 >= 1.0f;
  // Still pouring once off the fires (the last one is out): the rest of the water is kept.
  if (mission->isVidange) return !overFire && sincePress > kOffFireStop;
  const bool inWater = mission->myBucket && mission->myBucket->isWatter;
  return !mission->isFinnished && overFire && !inWater && mission->FillwaterCL > 0.0f;
}

}  // namespace firepilot
