/*
 * Destroys the marker's whole object, not just this component, when a collider on the player's
 * layer enters.
 */
#include "game/missions/types/convoyStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"

QM_COMPONENT(convoyStar, qm::Behaviour) {}

void convoyStar::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() == layer::kPlayer) world().destroy(&gameObject());
}
