/*
 * Keeps the touch tally in the shared Config::currentScore: start zeroes it, each touchObject adds
 * one, and MissionOK has it rated before the win is reported.
 */
#include "game/missions/types/DemolitionCount.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/missions/CommonStars.h"

QM_COMPONENT(DemolitionCount, MissionController) {
  type.field("isFinnished", &DemolitionCount::isFinnished);
  type.field("Msg1", &DemolitionCount::Msg1);
  type.op("touchObject", &DemolitionCount::touchObject);
  type.op("MissionOK", &DemolitionCount::MissionOK);
}

void DemolitionCount::start() {
  isFinnished = false;
  Config::currentScore = 0.0f;
  myWrite = world().findPartner<MissionWriter>("Main Camera");
  manageMission = world().findPartner<MissionFlow>("Missions");
  if (myWrite) myWrite->ecrireTopLeft(Msg1, 0, true);
}

void DemolitionCount::touchObject() { Config::currentScore += 1.0f; }

void DemolitionCount::MissionOK() {
  isFinnished = true;
  // Rated ahead of WinMission, so the result is worked out before the mission flow takes over.
  rateCurrentScore();
  if (manageMission) manageMission->WinMission();
}
