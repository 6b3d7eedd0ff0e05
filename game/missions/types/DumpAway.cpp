/*
 * Turns a collision with a vehicle tagged tag::kMissionAI into impulses on this object's body.
 * awake decides whether the component stays and prepares the body and torque that the hit handler
 * relies on. onCollisionEnter filters by tag, makes a traffic car passive, asks DumpSFX for a
 * sound and then pushes along the hitter's own axes, so the throw follows the vehicle's heading,
 * not this object's.
 */
#include "game/missions/types/DumpAway.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/Tags.h"
#include "game/missions/types/DumpSFX.h"
#include "game/vehicles/CarAIControlLighto.h"
#include "game/vehicles/CarControllerLighto.h"
#include "game/vehicles/CarPhysics.h"
#include "game/vehicles/LigtoFastTraffic.h"
#include "game/vehicles/TrafficCar.h"

QM_COMPONENT(DumpAway, qm::Behaviour) {
  type.field("rigid", &DumpAway::rigid);
  type.field("colision", &DumpAway::colision);
  type.field("torque", &DumpAway::torque);
  type.field("force", &DumpAway::force);
  type.field("side", &DumpAway::side);
  type.field("isTrafficCar", &DumpAway::isTrafficCar);
  type.field("waitMax", &DumpAway::waitMax);
  type.field("waitGo", &DumpAway::waitGo);
}

void DumpAway::awake() {
  if (!LigtoFastTraffic::inMission) {
    world().destroy(this);
    return;
  }
  if (!rigid) rigid = gameObject().getComponent<qm::Body>();
  waitGo = waitMax;
  // Scaled in place, so it must run once per instance: a scene torque of 100 becomes 190, and a
  // second pass would make it 361.
  torque *= kTorqueScale;
}

void DumpAway::onCollisionEnter(const qm::Collision& collision) {
  // The tag sits on the vehicle's root (its body's object); its colliders are children of it.
  const qm::GameObject* hitter = collision.otherBody ? &collision.otherBody->gameObject() : collision.gameObject;
  if (!hitter || hitter->tag() != tag::kMissionAI) return;
  // Before the impulses, because it lowers the mass: at 1 kg an impulse of 10 N·s changes the
  // speed by 10 m/s.
  if (isTrafficCar) stopDriving();
  colision = const_cast<qm::GameObject*>(hitter);
  if (auto* sound = world().findOptionalComponent<DumpSFX>("DumpSFX"))
    sound->playSFX(world().find("Main Camera"), &gameObject());
  if (!rigid) return;
  const qm::Transform& h = hitter->transform();
  rigid->addTorque(h.right() * torque, qm::ForceMode::Impulse);
  // With force 100 and side -1 this is 150 forward and 100 to the hitter's left; side 0 leaves
  // only the forward part.
  rigid->addForce(h.forward() * (force * kForwardScale) + h.right() * (force * static_cast<float>(side)),
                  qm::ForceMode::Impulse);
}

void DumpAway::stopDriving() {
  if (rigid) rigid->setMass(1.0f);
  qm::GameObject& car = gameObject();
  if (auto* traffic = car.getComponent<TrafficCar>()) traffic->setEnabled(false);
  if (auto* driver = car.getComponent<CarAIControlLighto>()) driver->setEnabled(false);
  if (auto* physics = car.getComponent<CarPhysics>()) physics->setEnabled(false);
  if (auto* controller = car.getComponent<CarControllerLighto>()) controller->setEnabled(false);
  for (const char* name : {"FRCollider", "FLCollider", "RRCollider", "RLCollider"})
    if (qm::Transform* wheel = car.transform().find(name))
      if (auto* collider = wheel->gameObject().getComponent<qm::WheelCollider>()) collider->setEnabled(false);
}
