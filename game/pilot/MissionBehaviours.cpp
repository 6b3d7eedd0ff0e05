#include "game/pilot/MissionBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/missions/types/DockerBstar1.h"
#include "game/missions/types/FlyingCowMission.h"
#include "game/missions/types/RescueHeli.h"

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

// The running flying cow's controller.
FlyingCowMission* cowOf(const qm::World& world) { return world.findOptionalComponent<FlyingCowMission>("Mission"); }

// The cow: once in its slow zone, into the hover ring over it (the cow is hooked there); carrying it, over the
// drop place low enough that the cow, hanging some 12 m under the helicopter, is let down into the paddock.
FlightGoal cowHook(const qm::GameObject& target) {
  const FlyingCowMission* cow = cowOf(target.world());
  if (!cow) return holdOver(target);
  const qm::GameObject* mark = cow->CheckLadder.get();
  if (cow->Step == FlyingCowMission::stepSlowMode && mark && mark->activeInHierarchy()) {
    FlightGoal g = FlightGoal::hover(mark->transform().position(), 1.0f);
    g.altitude = mark->transform().position().y;
    g.speed = FlyingCowMission::kSlowSpeed;
    return g;
  }
  if (cow->Step == FlyingCowMission::stepCarry) {
    FlightGoal g = FlightGoal::hover(target.transform().position(), 18.0f);
    g.speed = kCruiseSpeed;
    return g;
  }
  return holdOver(target);
}

// Carrying the cow, the star pickups still to take, nearest first (they lie on the way to the paddock).
qm::GameObject* cowStar(qm::World& world, const qm::Vec3& from) {
  const FlyingCowMission* cow = cowOf(world);
  if (!cow || cow->Step != FlyingCowMission::stepCarry || cow->isFinnished) return nullptr;
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (DockerBstar1* star : world.findObjectsOfType<DockerBstar1>()) {
    qm::GameObject& o = star->gameObject();
    if (!o.activeInHierarchy()) continue;  // taken
    const float d = (o.transform().position() - from).length();
    if (!best || d < bestDistance) best = &o, bestDistance = d;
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
    // The boars' goal pad blinks from the start: the landing on it is the way; the land manoeuvre cruises above the
    // road's trees, clear of the boars, and the countdown leaves time for it.
    {Config::typePedestrian, {"boars on the road", holdOver, never}},
    {Config::typeRescue, {"flying cow", cowHook, never, cowStar}},
};

}  // namespace

const MissionBehaviour& behaviourForType(int type) {
  for (const Row& r : kRows)
    if (r.type == type) return r.behaviour;
  return kDefault;
}
