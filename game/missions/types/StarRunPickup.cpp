#include "game/missions/types/StarRunPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/StarRunMission.h"

QM_COMPONENT(StarRunPickup, qm::Behaviour) { type.field("myMission", &StarRunPickup::myMission); }
QM_COMPONENT(ParcoursStar, StarRunPickup) {}
QM_COMPONENT(ParkingStar, StarRunPickup) {}

void StarRunPickup::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<StarRunMission>();
}

void StarRunPickup::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  // Several of the helicopter's colliders enter in the same step: the first one takes the star.
  if (!gameObject().activeSelf()) return;
  gameObject().setActive(false);
  if (myMission) myMission->getStar();
}
