#include "game/pilot/MissionBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/missions/types/RescueHeli.h"
#include "game/pilot/CargoBehaviour.h"

namespace {

constexpr float kCruiseSpeed = 30.0f;  // m/s between objectives
constexpr float kRingSpeed = 22.0f;    // m/s through checkpoint rings: fast, but able to turn for the next

// 20 m over the ground at the target, or at the target itself when it floats higher (a star to take).
FlightGoal holdOver(const qm::GameObject& target) {
  FlightGoal g = FlightGoal::hover(target.transform().position(), 20.0f);
  g.altitude = target.transform().position().y;
  g.speed = kCruiseSpeed;
  return g;
}

// A ring is passed along its own forward axis, through its centre.
FlightGoal throughRing(const qm::GameObject& target) {
  return FlightGoal::ring(target.transform().position(), target.transform().forward(), kRingSpeed);
}

// The running rescue's controller, on the placed template's "Mission".
RescueHeli* rescueOf(const qm::World& world) { return world.findOptionalComponent<RescueHeli>("Mission"); }

// The rescue marks where to hover for the ladder with a ring over the person (its CheckLadder box, shown once the
// helicopter is in the slow zone): the pilot flies into it as a player would. Before it shows, and on the way back
// to the pad, it holds over the arrow's target at a safe height (the slow zone reaches well above the person).
FlightGoal intoLadderMark(const qm::GameObject& target) {
  const RescueHeli* rescue = rescueOf(target.world());
  const qm::GameObject* mark = rescue ? rescue->CheckLadder.get() : nullptr;
  if (mark && mark->activeInHierarchy()) {
    // At the mark's own height: hover heights count from the ground, which slopes on a hillside.
    FlightGoal g = FlightGoal::hover(mark->transform().position(), 1.0f);
    g.altitude = mark->transform().position().y;
    g.speed = kCruiseSpeed;
    return g;
  }
  return holdOver(target);
}

bool never(const FlightDirector&, const FlightState&, float) { return false; }

// Once the person is aboard (flying back), the stars of the way back that are still to take, nearest first.
qm::GameObject* rescueStar(qm::World& world, const qm::Vec3& from) {
  const RescueHeli* rescue = rescueOf(world);
  if (!rescue || rescue->Step != RescueHeli::stepGoBack || !rescue->Star2) return nullptr;
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (qm::Transform* child : rescue->Star2->transform().children()) {
    qm::GameObject& star = child->gameObject();
    if (!star.activeInHierarchy()) continue;  // taken
    const float d = (star.transform().position() - from).length();
    if (!best || d < bestDistance) best = &star, bestDistance = d;
  }
  return best;
}

const MissionBehaviour kDefault{"fly to the arrow's target", holdOver, never};

struct Row {
  int type;
  MissionBehaviour behaviour;
};
const Row kRows[] = {
    {Config::typeCheckpoint, {"checkpoint rings", throughRing, never}},
    {Config::typeTutorial, {"tutorial rings", throughRing, never}},
    {Config::typeRescueHeli, {"winch rescue", intoLadderMark, never, rescueStar}},
    {Config::typeWreck, {"magnet transport", cargoApproach, never, cargoAside}},
    {Config::typeDockerBoat, {"magnet unloading", cargoApproach, never, cargoAside}},
};

}  // namespace

const MissionBehaviour& behaviourForType(int type) {
  for (const Row& r : kRows)
    if (r.type == type) return r.behaviour;
  return kDefault;
}
