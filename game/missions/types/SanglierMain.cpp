/*
 * Runs a countdown and a hit counter side by side, both live only while flying and until
 * isFinnished is set. update ends the mission as lost when the time is gone; MissionOK ends it by
 * rating the hits. Config::winScore changes meaning on the way: it holds the time left until
 * MissionOK puts the hit count there.
 */
#include "game/missions/types/SanglierMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/NumberText.h"
#include "game/missions/CheckMain.h"

QM_COMPONENT(SanglierMain, MissionController) {
  type.field("mytime", &SanglierMain::mytime);
  type.field("isFinnished", &SanglierMain::isFinnished);
  type.field("Msg1", &SanglierMain::Msg1);
  type.op("TouchObject", &SanglierMain::TouchObject);
  type.op("missionFAILED", &SanglierMain::missionFAILED);
  type.op("MissionOK", &SanglierMain::MissionOK);
}

void SanglierMain::awake() {
  qm::World& w = world();
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
}

void SanglierMain::start() {
  Config::currentScore = 0.0f;
  isFinnished = false;
  mytime = Config::currentMISSION.opt1;
  Config::winScore = CheckMain::oneDecimal(mytime);
  if (myWrite) myWrite->ecrireTopLeft(Msg1, 0, true);
}

void SanglierMain::update() {
  if (isFinnished || Config::Step != Config::stepInGame) return;
  mytime -= qm::time().deltaTime;
  if (mytime < 0.0f) {
    mytime = 0.0f;
    missionFAILED();
  }
  // Also runs in the frame that loses, so the display ends on zero and not on the previous frame's
  // time.
  Config::winScore = CheckMain::oneDecimal(mytime);
}

void SanglierMain::TouchObject() {
  if (isFinnished || Config::Step != Config::stepInGame) return;
  Config::currentScore += 1.0f;
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
}

void SanglierMain::missionFAILED() {
  // The manager puts up the lost screen; until it does (and in a crash that lost first) there is one result only.
  if (isFinnished || Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission) return;
  isFinnished = true;
  if (myFailure) myFailure->explainFailure("Time is up...");
  if (manageMission) manageMission->LostMission();
}

// With star3 2 and star2 5, 2 hits give 3 stars, 3 to 5 give 2 and 6 give 1.
int SanglierMain::hitStars(float hits, float star3, float star2) {
  if (hits <= star3) return 3;
  if (hits <= star2) return 2;
  return 1;
}

void SanglierMain::MissionOK() {
  // Keeps update from writing the time over the hit count that goes into winScore below.
  isFinnished = true;
  Config::winNbStar = hitStars(Config::currentScore, Config::currentMISSION.star3, Config::currentMISSION.star2);
  Config::winScore = floatText(Config::currentScore);
}
