/*
 * Applies the pull as an acceleration, so light and heavy bodies gain speed alike; without a body
 * nothing happens.
 */
#include "game/flight/AddGravity.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"

QM_COMPONENT(AddGravity, qm::Behaviour) {}

void AddGravity::fixedUpdate() {
  qm::Body* body = gameObject().getComponent<qm::Body>();
  if (body && !body->isKinematic()) body->addForce(qm::Vec3(0.0f, -kExtraGravity, 0.0f), qm::ForceMode::Acceleration);
}
