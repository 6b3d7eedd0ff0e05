/*
 * Turns an entry on the player's layer into a nextFind call. No entry is remembered, so two
 * colliders entering give two calls; without myMission nothing happens.
 */
#include "game/missions/types/DockerBslow2.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/ChaseMission1.h"

QM_COMPONENT(DockerBslow2, qm::Behaviour) { type.field("myMission", &DockerBslow2::myMission); }

void DockerBslow2::onTriggerEnter(qm::Collider& other) {
  const qm::GameObject& o = other.gameObject();
  if (o.layer() != layer::kPlayer || o.name() == "Trash") return;
  if (myMission) myMission->nextFind();
}
