/*
 * Passes a touch by the player's layer on to FollowCar::CollisionAi, looking the chase up at each
 * hit; repeated contacts are harmless because CollisionAi ignores them once the chase is decided.
 */
#include "game/missions/types/EscortCarHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/core/Layers.h"
#include "game/missions/types/FollowCar.h"

QM_COMPONENT(EscortCarHit, qm::Behaviour) {}

void EscortCarHit::onCollisionEnter(const qm::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != layer::kPlayer) return;
  if (FollowCar* chase = world().findOptionalComponent<FollowCar>("Mission")) chase->CollisionAi();
}
