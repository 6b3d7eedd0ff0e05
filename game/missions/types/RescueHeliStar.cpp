#include "game/missions/types/RescueHeliStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/RescueHeli.h"

QM_COMPONENT(RescueHeliStar, qm::Behaviour) { type.field("myMission", &RescueHeliStar::myMission); }

void RescueHeliStar::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<RescueHeli>();
}

void RescueHeliStar::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  // Several of the helicopter's colliders enter in the same step: the first one takes the star.
  if (!gameObject().activeSelf()) return;
  gameObject().setActive(false);
  if (myMission) myMission->getStar();
}
