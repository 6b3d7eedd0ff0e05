#include "game/pilot/MissionBehaviours.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/NamedAccess.h"
#include "engine/core/World.h"
#include "game/core/Config.h"

namespace {

constexpr float kCruiseSpeed = 30.0f;  // m/s between objectives
constexpr int kRescueFlyBack = 6;      // the rescue's step once the person is aboard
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

// The rescue marks where to hover for the ladder with a ring over the person (the mission's "CheckLadder" box, shown
// once the helicopter is in the slow zone): the pilot flies into it as a player would. Before it shows, and on the
// way back to the pad, it holds over the arrow's target at a safe height (the slow zone reaches well above the
// person).
FlightGoal intoLadderMark(const qm::GameObject& target) {
  const std::string box = "M" + std::to_string(Config::currentMISSION.Id) + "-prefab/Mission/CheckLadder";
  if (const qm::GameObject* mark = target.world().find(box)) {
    // At the mark's own height: hover heights count from the ground, which slopes on a hillside.
    FlightGoal g = FlightGoal::hover(mark->transform().position(), 1.0f);
    g.altitude = mark->transform().position().y;
    g.speed = kCruiseSpeed;
    return g;
  }
  return holdOver(target);
}

bool never(const FlightDirector&, const FlightState&, float) { return false; }

// Once the person is aboard (the rescue's step 6, flying back), the stars of the way back that are still there.
qm::GameObject* rescueStar(qm::World& world, const qm::Vec3& from) {
  const std::string mission = "M" + std::to_string(Config::currentMISSION.Id) + "-prefab/Mission";
  qm::GameObject* controller = world.find(mission);
  qm::Component* rescue = nullptr;
  if (controller)
    for (qm::Component* c : controller->components())
      if (c->typeName() == "RescueHeli") rescue = c;
  const int* step = rescue ? qm::named::field<int>(*rescue, "Step") : nullptr;
  if (!step || *step != kRescueFlyBack) return nullptr;
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (const char* star : {"/Star2/Star1", "/Star2/Star2"})
    if (qm::GameObject* o = world.find(mission + star)) {
      const float d = (o->transform().position() - from).length();
      if (!best || d < bestDistance) best = o, bestDistance = d;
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
};

}  // namespace

const MissionBehaviour& behaviourForType(int type) {
  for (const Row& r : kRows)
    if (r.type == type) return r.behaviour;
  return kDefault;
}
