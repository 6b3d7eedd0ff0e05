#include "game/pilot/MissionBehaviours.h"

#include "engine/core/GameObject.h"
#include "game/core/Config.h"

namespace {

constexpr float kCruiseSpeed = 30.0f;  // m/s between objectives
constexpr float kRingSpeed = 22.0f;    // m/s through checkpoint rings: fast, but able to turn for the next
constexpr float kRescueHeight = 6.0f;  // m over the person: low enough for the ladder to reach

FlightGoal holdOver(const qm::GameObject& target) {
  FlightGoal g = FlightGoal::hover(target.transform().position(), 20.0f);
  g.speed = kCruiseSpeed;
  return g;
}

// A ring is passed along its own forward axis, through its centre.
FlightGoal throughRing(const qm::GameObject& target) {
  return FlightGoal::ring(target.transform().position(), target.transform().forward(), kRingSpeed);
}

FlightGoal lowOver(const qm::GameObject& target) {
  FlightGoal g = FlightGoal::hover(target.transform().position(), kRescueHeight);
  g.speed = kCruiseSpeed;
  return g;
}

bool never(const FlightDirector&, const FlightState&, float) { return false; }

// Steady over the person: the ladder goes down; pressed again now and then should the first press come too early.
bool whenSteadyOver(const FlightDirector& d, const FlightState& s, float sincePress) {
  return d.goal().kind == Manoeuvre::Hover && d.hoverError() < 2.5f && s.horizontalSpeed() < 1.5f && sincePress > 4.0f;
}

const MissionBehaviour kDefault{"fly to the arrow's target", holdOver, never};

struct Row {
  int type;
  MissionBehaviour behaviour;
};
const Row kRows[] = {
    {Config::typeCheckpoint, {"checkpoint rings", throughRing, never}},
    {Config::typeTutorial, {"tutorial rings", throughRing, never}},
    {Config::typeRescueHeli, {"winch rescue", lowOver, whenSteadyOver}},
};

}  // namespace

const MissionBehaviour& behaviourForType(int type) {
  for (const Row& r : kRows)
    if (r.type == type) return r.behaviour;
  return kDefault;
}
