#include "game/pilot/GangsterBehaviour.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/flight/Aimant.h"
#include "game/flight/CanMagnet.h"
#include "game/flight/WeaponSystem.h"
#include "game/vehicles/AIChecks.h"
#include "game/vehicles/AIMain.h"

namespace gangsterpilot {
namespace {

constexpr float kCruiseSpeed = 30.0f;  // m/s to the ambush
// m over the road at the ambush: the skids 2.3 m up, clear of a car passing under, and the pod 1.7 m up.
constexpr float kAmbushHeight = 3.2f;
constexpr float kFireFrom = 70.0f;      // m, a car nearer than this ahead is fired at
constexpr float kFireAboveCar = 4.0f;   // m over the car at the most: the rockets turn down slowly
constexpr float kFireNoCloser = 25.0f;  // m, nearer than this the rocket would not be up to speed
constexpr float kFireCone = 0.35f;      // rad off the nose, about 20 degrees
constexpr float kSteadyRadius = 4.0f;   // m off the ambush
constexpr float kReloaded = WeaponSystem::kReloadTime + 0.2f;  // s between presses
constexpr float kToolAboveRoad = 0.35f;  // m, the tool's underside over the road: the car's bumper meets it
constexpr float kWinchBelowBody = 1.2f;  // m, without a winch point to measure
constexpr float kTrackFrom = 90.0f;      // m, a car this near the road block is lined up with
constexpr float kLiftSide = 25.0f;       // m beside the course where a caught car is let go
constexpr float kLiftHeight = 12.0f;     // m over the ground there, the car hanging clear of it
constexpr float kReleaseWithin = 6.0f;   // m of that point

// What the pilot saw of the road this frame (nextCar runs before the press each frame), and the course it learnt
// from the drivers of the running mission (kept when a caught car's driver is gone).
struct Sighting {
  bool car = false;
  qm::Vec3 carAt;
  bool holding = false;
};
Sighting seen;
qm::Ref<qm::GameObject> courseMission;
std::vector<qm::Vec3> course;

// The points a driver aims at, group by group, from its first group to its last.
std::vector<qm::Vec3> courseOf(const AIMain& driver) {
  std::vector<qm::Vec3> points;
  for (const AIChecks* g = driver.firstCheck.get(); g && points.size() < 64; g = g->nextId.get()) {
    const qm::GameObject* aim = g->allPos.size() > 1 && g->allPos[1] ? g->allPos[1].get() : &g->gameObject();
    points.push_back(aim->transform().position());
  }
  return points;
}

qm::Vec3 flat(const qm::Vec3& v) { return qm::Vec3(v.x, 0.0f, v.z); }

// Rockets: over the course's second group, at its own height, nose back towards the first: the cars drive
// straight at the pod down the road, the pod at the height of their bodies (the rockets turn slowly, and the roads
// are lined with trees that a rocket from aside would meet).
bool rocketAmbushOf(const std::vector<qm::Vec3>& course, qm::Vec3& at, qm::Vec3& from) {
  if (course.size() < 2) return false;
  at = course[1];
  from = course[0];
  return true;
}

// Magnet and ram: the middle of the longest straight, and its direction.
bool roadBlockOf(const std::vector<qm::Vec3>& course, qm::Vec3& at, qm::Vec3& along) {
  float longest = 0.0f;
  for (std::size_t i = 0; i + 1 < course.size(); ++i) {
    const float l = flat(course[i + 1] - course[i]).length();
    if (l <= longest) continue;
    longest = l;
    at = (course[i] + course[i + 1]) * 0.5f;
    along = flat(course[i + 1] - course[i]).normalized();
  }
  return longest > 0.0f;
}

// The running mission's course: every car drives the same one.
const std::vector<qm::Vec3>& courseIn(const qm::World& world) {
  qm::GameObject* mission = world.find("Mission");
  if (courseMission.get() != mission || course.empty()) {
    course.clear();
    courseMission = mission;
    for (const AIMain* d : world.findObjectsOfType<AIMain>())
      if (d->firstCheck) {
        course = courseOf(*d);
        break;
      }
  }
  return course;
}

// Where the cars are waited for, and the way they drive there.
bool ambushOf(const std::vector<qm::Vec3>& points, qm::Vec3& at, qm::Vec3& along) {
  if (Config::currentMISSION.Type != Config::typeNoEscapeRocket) return roadBlockOf(points, at, along);
  qm::Vec3 from;
  if (!rocketAmbushOf(points, at, from)) return false;
  along = flat(at - from).normalized();
  return true;
}

// The tool hanging under the helicopter (the magnet or the ram's head), if any.
const Aimant* toolOf(const qm::World& world) {
  const std::vector<Aimant*> tools = world.findObjectsOfType<Aimant>();
  return tools.empty() ? nullptr : tools.front();
}

float winchDrop(const qm::World& world) {
  const qm::GameObject* winch = world.find("PlayerLadder");
  const qm::GameObject* player = world.find("Player");
  if (!winch || !player) return kWinchBelowBody;
  return player->transform().position().y - winch->transform().position().y;
}

FlightGoal otherTarget(const qm::GameObject& target) {
  if (target.name() == "EndMissionCopter") return FlightGoal::land(target.transform().position());
  FlightGoal g = FlightGoal::hover(target.transform().position(), 20.0f);
  g.speed = kCruiseSpeed;
  return g;
}

}  // namespace

qm::GameObject* nextCar(qm::World& world, const qm::Vec3&) {
  seen = Sighting{};
  const Aimant* tool = toolOf(world);
  seen.holding = tool && tool->holding();
  qm::Vec3 ambush, along;
  if (!ambushOf(courseIn(world), ambush, along)) return nullptr;
  // The car nearest the ambush that is still coming; past it, one that got by.
  qm::GameObject* best = nullptr;
  float bestScore = 0.0f;
  for (AIMain* d : world.findObjectsOfType<AIMain>()) {
    if (d->isFinnish) continue;
    const qm::Vec3 off = flat(d->transform().position() - ambush);
    const float score = off.length() + (qm::Vec3::dot(off, along) > 0.0f ? 1e4f : 0.0f);
    if (!best || score < bestScore) best = &d->gameObject(), bestScore = score;
  }
  // A caught car comes first until it is let go (its driver is gone with the grab).
  if (seen.holding && !tool->AttachedObj.empty() && tool->AttachedObj.front())
    best = &tool->AttachedObj.front()->gameObject();
  if (best) {
    seen.car = true;
    seen.carAt = best->transform().position();
  }
  return best;
}

FlightGoal rocketAmbush(const qm::GameObject& target) {
  qm::Vec3 at, from;
  if (!target.getComponent<AIMain>() || !rocketAmbushOf(courseIn(target.world()), at, from)) return otherTarget(target);
  FlightGoal g = FlightGoal::hover(at, 1.0f);
  g.altitude = at.y + kAmbushHeight;
  g.speed = kCruiseSpeed;
  g.facing = true;
  g.face = from;
  return g;
}

FlightGoal roadBlock(const qm::GameObject& target) {
  const qm::World& world = target.world();
  const Aimant* tool = toolOf(world);
  qm::Vec3 at, along;
  const bool car = target.getComponent<AIMain>() || target.getComponent<CanMagnet>();
  if (!car || !tool || !roadBlockOf(courseIn(world), at, along)) return otherTarget(target);
  if (tool->holding()) {
    FlightGoal g = FlightGoal::hover(at + qm::Vec3(along.z, 0.0f, -along.x) * kLiftSide, kLiftHeight);
    g.speed = 10.0f;
    return g;
  }
  // A car coming keeps a metre or two off the course's straight line (its steering lags): the tool is moved across
  // to its line.
  const qm::Vec3 side(along.z, 0.0f, -along.x);
  const qm::Vec3 off = flat(target.transform().position() - at);
  if (qm::Vec3::dot(off, along) < 0.0f && off.length() < kTrackFrom) at += side * qm::Vec3::dot(off, side);
  // Over the road's own ground (the course's points are only where its groups stand).
  FlightGoal g = FlightGoal::hover(at, kToolAboveRoad + tool->reachBelowWinch() + winchDrop(world));
  g.speed = kCruiseSpeed;
  return g;
}

bool fireWhenAimed(const FlightDirector& director, const FlightState& s, float sincePress) {
  const FlightGoal& g = director.goal();
  if (!seen.car || !g.facing || sincePress < kReloaded || s.onGround) return false;
  if (director.hoverError() > kSteadyRadius || std::fabs(s.velocity.y) > 0.5f) return false;
  if (s.position.y - seen.carAt.y > kFireAboveCar) return false;
  const qm::Vec3 to = flat(seen.carAt - s.position);
  const float d = to.length();
  if (d > kFireFrom || d < kFireNoCloser) return false;
  return std::fabs(FlightDirector::headingError(s.forward, to)) < kFireCone;
}

bool releaseOffRoad(const FlightDirector& director, const FlightState& s, float sincePress) {
  if (!seen.holding || sincePress < 1.0f || s.onGround) return false;
  return director.goal().height == kLiftHeight && director.hoverError() < kReleaseWithin;
}

}  // namespace gangsterpilot
