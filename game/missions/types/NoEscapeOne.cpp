/*
 * Handles a rocket striking the vehicle: onCollisionEnter filters out other contacts and vehicles
 * already finished, burst throws the body, and the driver is then told to knock the vehicle out.
 */
#include "game/missions/types/NoEscapeOne.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collision.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/core/VelkorUtils.h"
#include "game/vehicles/AIMain.h"

QM_COMPONENT(NoEscapeOne, qm::Behaviour) {
  type.field("myAi", &NoEscapeOne::myAi);
  type.field("isDead", &NoEscapeOne::isDead);
}

void NoEscapeOne::start() {
  if (!myAi) myAi = gameObject().getComponent<AIMain>();
}

void NoEscapeOne::onCollisionEnter(const qm::Collision& collision) {
  const qm::GameObject* other = collision.gameObject;
  if (!other || other->layer() != layer::kPlayer || other->tag() != tag::kRocket) return;
  // The driver's own flag decides when there is a driver; isDead stands in for it on a vehicle
  // without one.
  if (myAi ? myAi->isFinnish : isDead) return;
  burst();
  if (myAi) myAi->CarDestroy();
  isDead = true;
}

void NoEscapeOne::burst() {
  qm::Body* body = gameObject().getComponent<qm::Body>();
  if (!body) return;
  // One draw sets both the side of the kick and the sign of the roll: true gives +40 sideways with
  // +10 about the forward axis, false gives both negative.
  const bool a = VelkorUtils::nbRandomIf();
  const int b = VelkorUtils::nbRandom(3);
  const float along = b == 0 ? -kKickAlong : b == 1 ? kKickAlong : 0.0f;
  // A kinematic body does not respond to forces, so it is made dynamic before the kicks.
  body->setKinematic(false);
  body->addRelativeForce(qm::Vec3(a ? kKickSide : -kKickSide, kKickUp, along), qm::ForceMode::VelocityChange);
  body->addRelativeTorque(qm::Vec3(0.0f, VelkorUtils::nbRandomSens() * kSpin, a ? kSpin : -kSpin),
                          qm::ForceMode::VelocityChange);
}
