/*
 * Forwards lasting contacts, from triggers and solid collisions alike, to the mission controller,
 * which filters them and decides whether they are a landing.
 */
#include "game/missions/types/TruckPad.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/missions/types/TruckMain.h"

QM_COMPONENT(TruckPad, qm::Behaviour) { type.field("myMission", &TruckPad::myMission); }

void TruckPad::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<TruckMain>();
}

void TruckPad::onTriggerStay(qm::Collider& other) {
  if (myMission) myMission->padContact(other);
}

void TruckPad::onCollisionStay(const qm::Collision& collision) {
  // The collider is passed by reference, so a collision without one is dropped here.
  if (myMission && collision.otherCollider) myMission->padContact(*collision.otherCollider);
}
