/*
 * Passes the hover point's entry on to the rescue controller, and does nothing if none was found.
 */
#include "game/missions/types/LadderCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/types/RescueHeli.h"

QM_COMPONENT(LadderCheck, HoverPoint) { type.field("myMission", &LadderCheck::myMission); }

void LadderCheck::start() {
  // Finds the helicopter; without it the arrows would not turn.
  HoverPoint::start();
  if (!myMission) myMission = gameObject().getComponentInParent<RescueHeli>();
}

void LadderCheck::reached() {
  if (myMission) myMission->EnterLadderCheck();
}
