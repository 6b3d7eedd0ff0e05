/*
 * Copies the helicopter's pose, motion, status and current speed limits into a plain struct, so
 * that steering code works from one consistent reading per frame.
 */
#include "game/pilot/FlightState.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/flight/HelicopterController.h"

float FlightState::horizontalSpeed() const { return std::hypot(velocity.x, velocity.z); }

// On false `out` is left untouched, because both lookups come before the first write.
bool FlightState::read(qm::World& world, FlightState& out) {
  qm::GameObject* player = world.find("Player");
  if (!player) return false;
  const HelicopterController* heli = player->getComponent<HelicopterController>();
  if (!heli) return false;
  const qm::Transform& t = player->transform();
  out.position = t.position();
  const qm::Body* body = heli->HelicopterRigid.get();
  out.velocity = body ? body->velocity() : qm::Vec3::zero();
  qm::Vec3 f = t.forward();
  // Flattened before normalizing, so a pitched nose still gives a unit heading, which right()
  // relies on for its own length.
  f.y = 0.0f;
  // Nose straight up or down cannot happen in flight (pitch is set from the commands); keep the last sane value.
  out.forward = f.sqrLength() > 1e-6f ? f.normalized() : qm::Vec3::forward();
  out.onGround = heli->IsOnGround;
  out.crashed = heli->IsCrashing;
  out.engineStatus = heli->EngineStatus;
  out.topSpeed = heli->FORWARD_MAXSPEED;
  out.backwardSpeed = heli->BACKWARD_MAXSPEED;
  out.strafeSpeed = heli->STRAFE_MAXSPEED;
  return true;
}
