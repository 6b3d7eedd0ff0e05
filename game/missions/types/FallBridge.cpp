/*
 * Reports a player collider entering this trigger to the DodgeMain found up the parents, or to one
 * already set in the scene data.
 */
#include "game/missions/types/FallBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/missions/types/DodgeMain.h"

QM_COMPONENT(FallBridge, qm::Behaviour) { type.field("myCheckmain", &FallBridge::myCheckmain); }

void FallBridge::start() {
  if (!myCheckmain) myCheckmain = gameObject().getComponentInParent<DodgeMain>();
}

void FallBridge::onTriggerEnter(qm::Collider& other) {
  // Entries outside stepInGame are dropped, so a helicopter entering during another step does not
  // lose the mission.
  if (Config::Step != Config::stepInGame || other.gameObject().layer() != layer::kPlayer) return;
  if (myCheckmain) myCheckmain->MissionFailed();
}
