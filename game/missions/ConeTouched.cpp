/*
 * Turns two kinds of entry into one path: the trigger and contact callbacks both hand the other
 * collider to touchedBy, which filters by layer and reports to the controller that awake looked
 * up.
 */
#include "game/missions/ConeTouched.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/Layers.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CourseParts.h"

QM_COMPONENT(ConeTouched, qm::Behaviour) { type.field("myCheckmain", &ConeTouched::myCheckmain); }
QM_COMPONENT(GrassTouched, ConeTouched) {}

void ConeTouched::awake() { myCheckmain = course::controllerOf(gameObject()); }

void ConeTouched::onTriggerEnter(qm::Collider& other) { touchedBy(other); }

void ConeTouched::onCollisionEnter(const qm::Collision& collision) {
  if (collision.otherCollider) touchedBy(*collision.otherCollider);
}

void ConeTouched::touchedBy(const qm::Collider& other) {
  // Objects on other layers do not count, and without a controller the touch is dropped.
  if (other.gameObject().layer() == layer::kPlayer && myCheckmain) myCheckmain->TouchCone();
}
