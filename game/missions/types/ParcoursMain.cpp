/*
 * Switches an optional scene object on at creation and leaves the rest of the run to
 * StarRunMission.
 */
#include "game/missions/types/ParcoursMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(ParcoursMain, StarRunMission) { type.field("ActiveThisone", &ParcoursMain::ActiveThisone); }

void ParcoursMain::awake() {
  StarRunMission::awake();
  if (ActiveThisone) ActiveThisone->setActive(true);
}
