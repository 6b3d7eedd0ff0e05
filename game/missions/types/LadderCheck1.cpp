/*
 * Passes the hover point's entry on to the flying cow's controller, and does nothing if none was
 * found.
 */
#include "game/missions/types/LadderCheck1.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/types/FlyingCowMission.h"

QM_COMPONENT(LadderCheck1, HoverPoint) { type.field("myMission", &LadderCheck1::myMission); }

void LadderCheck1::start() {
  // Finds the helicopter; without it the arrows would not turn.
  HoverPoint::start();
  if (!myMission) myMission = gameObject().getComponentInParent<FlyingCowMission>();
}

void LadderCheck1::reached() {
  if (myMission) myMission->EnterLadderCheck();
}
