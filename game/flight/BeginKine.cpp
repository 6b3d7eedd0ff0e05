/*
 * Turns a kinematic body dynamic when an object on the player layer collides with it.
 */
#include "game/flight/BeginKine.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collision.h"
#include "game/core/Layers.h"

QM_COMPONENT(BeginKine, qm::Behaviour) {}

void BeginKine::onCollisionEnter(const qm::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != layer::kPlayer) return;
  qm::Body* body = gameObject().getComponent<qm::Body>();
  // Once the body is dynamic, later touches change nothing here.
  if (body && body->isKinematic()) body->setKinematic(false);
}
