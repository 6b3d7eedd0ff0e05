/*
 * Gives the arrest mission one point when a collider on the player's layer enters the star.
 */
#include "game/missions/types/RadarStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/RadarMain.h"

QM_COMPONENT(RadarStar, qm::Behaviour) { type.field("myMission", &RadarStar::myMission); }

void RadarStar::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<RadarMain>();
}

void RadarStar::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  // The first of the helicopter's colliders to enter takes the star.
  if (!gameObject().activeSelf()) return;
  // Goes inactive before the count, so another of the helicopter's colliders entering afterwards
  // stops at the check above.
  gameObject().setActive(false);
  if (myMission) myMission->getStar();
}
