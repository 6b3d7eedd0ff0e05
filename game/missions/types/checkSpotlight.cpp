/*
 * Raises the shared chase flag when a collider with the target tag enters; nothing here lowers it
 * again.
 */
#include "game/missions/types/checkSpotlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/types/ChaseMission1.h"

QM_COMPONENT(checkSpotlight, qm::Behaviour) {}

void checkSpotlight::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().tag() == kTargetTag) ChaseMission1::isCHASING = true;
}
