/*
 * Links a car's trigger volume to the crossing's controller. start fills in whichever reference is
 * still empty, and a hit is reported only when both are there.
 */
#include "game/missions/types/DodgeCarHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/DodgeMain.h"
#include "game/vehicles/AIMain.h"

QM_COMPONENT(DodgeCarHit, qm::Behaviour) {
  type.field("aicar", &DodgeCarHit::aicar);
  type.field("myCheckmain", &DodgeCarHit::myCheckmain);
}

void DodgeCarHit::start() {
  if (!aicar) aicar = gameObject().getComponentInParent<AIMain>();
  if (!myCheckmain) myCheckmain = world().findOptionalComponent<DodgeMain>("Mission");
}

void DodgeCarHit::onTriggerEnter(qm::Collider& other) {
  // No hit is remembered here: each helicopter collider that enters reports the car, and
  // CollisionAi drops the repeats.
  if (other.gameObject().layer() != layer::kPlayer) return;
  if (myCheckmain && aicar) myCheckmain->CollisionAi(aicar.get());
}
