/*
 * Clears the driver's `driving` flag on a trigger entry, without testing what entered.
 */
#include "game/missions/types/FinishEscort.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicles/CarAIControlLighto.h"

QM_COMPONENT(FinishEscort, qm::Behaviour) { type.field("aicar", &FinishEscort::aicar); }

void FinishEscort::onTriggerEnter(qm::Collider&) {
  if (aicar) aicar->driving = false;
}
