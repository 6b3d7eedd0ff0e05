#include "game/pilot/FollowBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "game/vehicles/AIMain.h"

namespace followpilot {

FlightGoal stationBehind(const qm::GameObject& target) {
  const qm::Transform& t = target.transform();
  const qm::Body* body = target.getComponent<qm::Body>();
  if (!body || !target.getComponent<AIMain>()) {
    FlightGoal g = FlightGoal::hover(t.position(), 20.0f);
    g.speed = kCatchUp;
    return g;
  }
  const qm::Vec3 forward = t.forward();
  const qm::Vec3 flatForward = qm::Vec3(forward.x, 0.0f, forward.z).normalized();
  FlightGoal g = FlightGoal::hover(t.position() - flatForward * kBehind, kAbove);
  g.speed = kCatchUp;
  // Standing still the car has no speed to carry (and a kinematic body at rest reads none anyway).
  const qm::Vec3 v = body->velocity();
  g.velocity = qm::Vec3(v.x, 0.0f, v.z);
  return g;
}

}  // namespace followpilot
