/*
 * Adds only its texts to the shared escape logic: start writes the objective chosen by opt3, and
 * the base class counts and ends.
 */
#include "game/missions/types/NoescapeMain.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/Config.h"

QM_COMPONENT(NoescapeMain, NoEscapeMission) {}

const char* NoescapeMain::objectiveFor(float opt3) {
  return opt3 == 1.0f ? "Crash all the gangsters !" : "Push the opponents off the bridge !";
}

void NoescapeMain::start() {
  if (myWrite) myWrite->ecrireTopLeft(objectiveFor(Config::currentMISSION.opt3), 0, false);
}
