/*
 * Passes the helicopter's entry into a trigger on to the mission controller.
 */
#include "game/missions/types/SlowMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/RescueHeli.h"

QM_COMPONENT(SlowMode, qm::Behaviour) { type.field("myMission", &SlowMode::myMission); }

void SlowMode::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<RescueHeli>();
}

// Runs for each player-layer collider that enters, so one pass can call EnterSlowMode several
// times.
void SlowMode::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() == layer::kPlayer && myMission) myMission->EnterSlowMode();
}
