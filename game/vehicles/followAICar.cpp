#include "game/vehicles/followAICar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/vehicles/CarAIControlLighto.h"

QM_COMPONENT(followAICar, qm::Behaviour) {
  type.field("targetAi", &followAICar::targetAi);
  type.field("aicontrol", &followAICar::aicontrol);
}

void followAICar::update() {
  // Only the target changes: whether the follower drives stays with whoever set it going.
  if (aicontrol && targetAi) aicontrol->target = &targetAi->gameObject();
}
