/*
 * Keeps the star count of a run in Config::currentScore: start clears it and shows the derived
 * class's objective, getStar raises it, and MissionOK has it rated.
 */
#include "game/missions/types/StarRunMission.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/missions/CommonStars.h"

QM_COMPONENT(StarRunMission, MissionController) {
  type.op("getStar", &StarRunMission::getStar);
  type.op("MissionOK", &StarRunMission::MissionOK);
}

void StarRunMission::awake() { myWrite = world().findPartner<MissionWriter>("Main Camera"); }

void StarRunMission::start() {
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  if (myWrite) myWrite->ecrireTopLeft(objective(), 0, true);
}

// The sound is optional: without an AudioSource on this object the star still counts.
void StarRunMission::getStar() {
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  Config::currentScore += 1.0f;
}

void StarRunMission::MissionOK() { rateCurrentScore(); }
