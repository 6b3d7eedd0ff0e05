/*
 * Passes the zone's entered and emptied events on to the mission controller, which decides whether
 * they count.
 */
#include "game/missions/types/TempestSlowmode.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/TempestMain.h"

QM_COMPONENT(TempestSlowmode, HelicopterZone) { type.field("myMission", &TempestSlowmode::myMission); }

void TempestSlowmode::start() {
  // A controller that is already set is kept; the parents are searched only without one.
  if (!myMission) myMission = gameObject().getComponentInParent<TempestMain>();
}

void TempestSlowmode::entered() {
  if (myMission) myMission->EnterSlowMode();
}

void TempestSlowmode::emptied() {
  if (myMission) myMission->ExitSlowMode();
}
