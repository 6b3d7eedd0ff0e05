/*
 * Registers the route node's link to its successor and its reach radius.
 */
#include "game/missions/types/WolfCheck.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(WolfCheck, qm::Behaviour) {
  type.field("nextId", &WolfCheck::nextId);
  type.field("minDistanceOK", &WolfCheck::minDistanceOK);
}
