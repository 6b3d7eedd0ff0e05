/*
 * Counts a clock down while the player heads for a goal, and ends the mission once, as won or
 * lost. awake gathers the partners, start loads the time from the mission record, and update
 * spends it, measures the distance and calls missionOK or missionFailed. Both of these set
 * isFinnished, which stops update from then on. Config::winScore is display and input at once:
 * update writes the time there and missionOK reads it back for the rating.
 */
#include "game/missions/types/RescueMain.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "game/core/Config.h"
#include "game/core/NumberText.h"
#include "game/missions/CheckMain.h"
#include "game/vehicles/CarPhysics.h"

QM_COMPONENT(RescueMain, MissionController) {
  type.field("mytime", &RescueMain::mytime);
  type.field("isFinnished", &RescueMain::isFinnished);
  type.field("Msg1", &RescueMain::Msg1);
  type.field("Beacon", &RescueMain::Beacon);
  type.op("missionOK", &RescueMain::missionOK);
  type.op("missionFailed", &RescueMain::missionFailed);
}

void RescueMain::awake() {
  qm::World& w = world();
  if (qm::GameObject* player = w.find("Player")) {
    myPlayer = player->getComponent<CarPhysics>();
    myHeliBody = player->getComponent<qm::Body>();
  }
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
}

void RescueMain::start() {
  isFinnished = false;
  Config::currentScore = 0.0f;
  mytime = Config::currentMISSION.opt1;
  Config::winScore = CheckMain::oneDecimal(mytime);
  if (Config::currentMISSION.opt2 == 1.0f) Msg1 = "Go to the car accident location\nGo fast !!";
  if (myWrite) myWrite->ecrireTopLeft(Msg1, 0, true);
}

float RescueMain::playerSpeed() const {
  if (myPlayer) return myPlayer->Speed;
  if (myHeliBody) return myHeliBody->velocity().length();
  return 0.0f;
}

// The clock is spent before the goal is tested, so a player who arrives in the frame that crosses
// zero loses: missionFailed sets isFinnished and the second check returns.
void RescueMain::update() {
  if (isFinnished || Config::Step != Config::stepInGame) return;
  mytime -= qm::time().deltaTime;
  if (mytime < 0.0f) {
    mytime = 0.0f;
    missionFailed();
  }
  Config::winScore = CheckMain::oneDecimal(mytime);
  if (isFinnished || !Beacon) return;
  const qm::GameObject* measured = myPlayer     ? &myPlayer->gameObject()
                                   : myHeliBody ? &myHeliBody->gameObject()
                                                : nullptr;
  if (!measured) return;
  const qm::Vec3 off = Beacon->transform().position() - measured->transform().position();
  const float d = std::sqrt(off.x * off.x + off.z * off.z);
  // At 100 m this gives 100 / 1.8 = 55.6, shown as 56.
  Config::currentScore = qm::math::roundHalfEven(d / kScoreUnit);
  if (d < kGoalRadius && playerSpeed() < kStopSpeed) missionOK();
}

// Sees a result that other code has put in Config::Step, which isFinnished alone would miss.
bool RescueMain::resultUp() const {
  return Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission;
}

// Equal times fall to the lower rating: with star3 20 and star2 10, 20.1 s gives 3, 20.0 gives 2
// and 10.0 gives 1.
int RescueMain::timeLeftStars(float timeLeft, float star3, float star2) {
  if (timeLeft > star3) return 3;
  if (timeLeft > star2) return 2;
  return 1;
}

// Empty text, or text that does not begin with a number, gives 0; anything after the number is
// ignored.
float RescueMain::parseSeconds(const std::string& text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0.0f;
}

void RescueMain::missionOK() {
  if (isFinnished || resultUp()) return;
  isFinnished = true;
  // The rating reads the time as the player saw it, one decimal, not the clock's own float.
  const float shown = parseSeconds(Config::winScore);
  // With star3 20, a clock of 20.04 is shown as 20.0 and misses the third star, which the raw
  // float would earn.
  Config::winNbStar = timeLeftStars(shown, Config::currentMISSION.star3, Config::currentMISSION.star2);
  Config::winScore = floatText(shown);
  if (manageMission) manageMission->WinMission();
}

void RescueMain::missionFailed() {
  if (isFinnished || resultUp()) return;
  isFinnished = true;
  if (myFailure) myFailure->explainFailure("It is too late...");
  if (manageMission) manageMission->LostMission();
}
