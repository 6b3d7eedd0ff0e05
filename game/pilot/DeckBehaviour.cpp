#include "game/pilot/DeckBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/missions/types/TruckMain.h"

namespace deckpilot {
namespace {

constexpr float kDeckApproachSpeed = 30.0f;  // m/s on the way to the vehicle
constexpr float kFaceAway = 200.0f;  // m: the point behind the vehicle the nose turns to for a backwards landing

}  // namespace

FlightGoal landOnDeck(const qm::GameObject& target) {
  const TruckMain* deck = target.world().findOptionalComponent<TruckMain>("Mission");
  const qm::GameObject* place = deck ? deck->myTruckPad.get() : nullptr;
  if (!place) {
    FlightGoal g = FlightGoal::hover(target.transform().position(), 20.0f);
    g.speed = kDeckApproachSpeed;
    return g;
  }
  const qm::Vec3 pad = place->transform().position();
  FlightGoal g = FlightGoal::land(pad);
  g.speed = kDeckApproachSpeed;
  // The pad rides on the vehicle's body: its velocity there, turning included.
  if (const qm::Body* body = place->getComponentInParent<qm::Body>()) {
    const qm::Vec3 v = body->pointVelocity(pad);
    g.velocity = qm::Vec3(v.x, 0.0f, v.z);
  }
  qm::Vec3 way = place->transform().forward();
  way.y = 0.0f;
  if (way.sqrLength() > 1e-6f && g.velocity.length() <= kBackwardsUpTo) {
    g.facing = true;
    g.face = pad - way.normalized() * kFaceAway;
  }
  return g;
}

}  // namespace deckpilot
