/*
 * Turns a player-layer collider's entry into one pickup, reported to the controller that awake
 * found.
 */
#include "game/missions/CheckStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CourseParts.h"

QM_COMPONENT(CheckStar, qm::Behaviour) { type.field("myMission", &CheckStar::myMission); }

void CheckStar::awake() { myMission = course::controllerOf(gameObject()); }

void CheckStar::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer || !gameObject().activeSelf()) return;
  // Hidden before the call, so a second collider of the same helicopter fails the activeSelf test
  // and is not counted.
  gameObject().setActive(false);
  if (myMission) myMission->getStar();
}
