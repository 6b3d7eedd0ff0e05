#include "game/missions/types/CanadairStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/CanadairMain.h"

QM_COMPONENT(CanadairStar, qm::Behaviour) { type.field("myMission", &CanadairStar::myMission); }

void CanadairStar::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<CanadairMain>();
}

void CanadairStar::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  // Several of the helicopter's colliders enter in the same step: the first one takes the star.
  if (!gameObject().activeSelf()) return;
  gameObject().setActive(false);
  if (myMission) myMission->getStar();
}
