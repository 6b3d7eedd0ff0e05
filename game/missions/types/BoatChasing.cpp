/*
 * Follows the gap between the player and a sailing boat and turns it into a win or a loss, with
 * stars for the win. awake finds the partners and clears the shared Config counters, start puts up
 * the texts, and update then measures, counts down to the cast-off and looks for the boat's
 * arrival, in that order. The largest gap travels from update to missionFin through
 * Config::currentScore. Once isLose, isFinnished or check2 is raised, nothing here lowers it
 * again.
 */
#include "game/missions/types/BoatChasing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/missions/CheckMain.h"
#include "game/missions/MissionText.h"
#include "game/missions/types/FollowMeCopter.h"
#include "game/vehicles/BoatMove.h"

QM_COMPONENT(BoatChasing, MissionController) {
  type.field("boat", &BoatChasing::boat);
  type.field("boatMove", &BoatChasing::boatMove);
  type.field("loseDistance", &BoatChasing::loseDistance);
  type.field("distance", &BoatChasing::distance);
  type.field("maxDistance", &BoatChasing::maxDistance);
  type.field("waitGo", &BoatChasing::waitGo);
  type.field("waited", &BoatChasing::waited);
  type.field("isFinnished", &BoatChasing::isFinnished);
  type.field("isLose", &BoatChasing::isLose);
  type.field("check2", &BoatChasing::check2);
  type.op("lose", &BoatChasing::lose);
  type.op("missionFin", &BoatChasing::missionFin);
}

namespace {

// A result is up (the lost or the win screen): the chase reports nothing more.
bool chaseResultShown() { return Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission; }

}  // namespace

// A largest distance of 30.9 m counts as 30, so it still earns three stars when star3 is 30.
int BoatChasing::distanceStars(float largest, float star3, float star2) {
  // The same rule as the helicopter chase's, on whole metres.
  return FollowMeCopter::distanceStars(std::trunc(largest), star3, star2);
}

void BoatChasing::awake() {
  qm::World& w = world();
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
  player = w.find("Player");
  if (myWrite) myWrite->clearFailedExplication();
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  Config::currentScore3 = 0.0f;
}

void BoatChasing::start() {
  if (!myWrite) return;
  myWrite->InstructionMsg(missionArrayText("level_help_message_chase_boat", 0), 8.0f, 0.5f);
  myWrite->ecrireTopLeft(missionText("msg_follow_boat"), 0, true);
  myWrite->setRadarTarget(boat.get());
}

void BoatChasing::update() {
  // waited is raised further down in this same update, so the first measurement falls in the frame
  // after the cast-off.
  if (waited && !isFinnished && !isLose && !chaseResultShown() && player && boat) {
    distance = (player->transform().position() - boat->transform().position()).length();
    if (distance > loseDistance) {
      lose();
      isLose = true;
    }
    maxDistance = std::max(maxDistance, distance);
    Config::currentScore = maxDistance;
    Config::winScore = CheckMain::oneDecimal(distance);
  }
  // The cast-off counts from the mission's start, not from the player's first input.
  if (!waited) {
    // With waitGo at zero or below from the start, the boat casts off in the first update.
    if (waitGo > 0.0f) waitGo -= qm::time().deltaTime;
    if (waitGo <= 0.0f) {
      if (boatMove) boatMove->setEnabled(true);
      waited = true;
    }
  }
  // The arrival is looked at after the measurement, so this frame's distance still counts. check2
  // goes up whatever missionFin decides, so update makes the call once.
  if (!isLose && !check2 && boatMove && boatMove->isFinnish) {
    missionFin();
    check2 = true;
  }
}

// Raises no flag itself: update sets isLose after the call, and that stops the measuring.
void BoatChasing::lose() {
  if (isFinnished) return;
  if (myFailure) myFailure->explainFailure(missionText("outrun"));
  if (manageMission) manageMission->LostMission();
}

void BoatChasing::missionFin() {
  if (Config::Step == Config::stepFinFailed || isLose || isFinnished) return;
  // Zero is the value awake left and stands for a chase in which no distance was recorded.
  if (Config::currentScore != 0.0f) {
    Config::winNbStar = distanceStars(Config::currentScore, Config::currentMISSION.star3, Config::currentMISSION.star2);
    Config::winScore = CheckMain::oneDecimal(maxDistance);
    if (manageMission) manageMission->WinMission();
  } else {
    if (myFailure) myFailure->explainFailure(missionText("outrun"));
    if (manageMission) manageMission->LostMission();
  }
  isFinnished = true;
}
