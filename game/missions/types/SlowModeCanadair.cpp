/*
 * Turns the zone's two occupancy events into the controller's slow mode, switched on by entered
 * and off by emptied; without a controller both do nothing.
 */
#include "game/missions/types/SlowModeCanadair.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/CanadairMain.h"

QM_COMPONENT(SlowModeCanadair, HelicopterZone) { type.field("myMission", &SlowModeCanadair::myMission); }

void SlowModeCanadair::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<CanadairMain>();
}

void SlowModeCanadair::entered() {
  if (myMission) myMission->EnterSlowMode();
}

void SlowModeCanadair::emptied() {
  if (myMission) myMission->ExitSlowMode();
}
