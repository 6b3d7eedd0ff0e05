/*
 * Counts the vehicles' reports and decides the result. isOUT and finishOK both lead to resolved,
 * which calls missionFin once the total reaches opt2; missionFin turns the knock-outs into stars,
 * then either declares the loss or stores the rating and hands over to rated. The counts live in
 * the global Config, so they have to be cleared before a mission starts counting.
 */
#include "game/missions/types/NoEscapeMission.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/missions/OneMission.h"

QM_COMPONENT(NoEscapeMission, MissionController) {
  type.op("finishOK", &NoEscapeMission::finishOK);
  type.op("isOUT", &NoEscapeMission::isOUT);
  type.op("missionFin", &NoEscapeMission::missionFin);
}

// With star2 = 3 and star3 = 5, two knock-outs give 1 star, three or four give 2, and five give 3.
// The higher threshold is tested first because a count that reaches it would normally pass the
// lower test too.
int NoEscapeMission::escapeStars(int knockedOut, const OneMission& mission) {
  if (knockedOut <= 0) return 0;
  if (static_cast<float>(knockedOut) >= mission.star3) return 3;
  if (static_cast<float>(knockedOut) >= mission.star2) return 2;
  return 1;
}

void NoEscapeMission::awake() {
  clearCounters();
  qm::World& w = world();
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
}

void NoEscapeMission::clearCounters() {
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
}

void NoEscapeMission::isOUT(bool playMusic) {
  if (Config::Step != Config::stepInGame) return;
  if (qm::AudioSource* sound = hitSound()) sound->playDelayed(kHitSoundDelay);
  // Raised before resolved, because this report may be the last one and missionFin then reads
  // currentScore for the stars.
  Config::currentScore += 1.0f;
  if (playMusic)
    if (auto* own = gameObject().getComponent<qm::AudioSource>()) own->play();
  resolved();
}

void NoEscapeMission::finishOK() {
  if (Config::Step != Config::stepInGame) return;
  resolved();
}

void NoEscapeMission::resolved() {
  Config::currentScore2 += 1.0f;
  // With opt2 = 4, three knock-outs and one escape bring currentScore2 to 4 and end the mission
  // with currentScore at 3.
  if (Config::currentScore2 >= Config::currentMISSION.opt2) missionFin();
}

void NoEscapeMission::missionFin() {
  const int knockedOut = static_cast<int>(Config::currentScore);
  const int stars = escapeStars(knockedOut, Config::currentMISSION);
  if (stars == 0) {
    if (myFailure) myFailure->explainFailure(escapedReason());
    if (manageMission) manageMission->LostMission();
    return;
  }
  Config::winNbStar = stars;
  Config::winScore = std::to_string(knockedOut);
  rated();
}

void NoEscapeMission::rated() {
  if (manageMission) manageMission->WinMission();
}
