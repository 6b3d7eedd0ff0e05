/*
 * Leads the player along a chain of rings and turns the outcome into stars and a score text in
 * Config. start lights the first ring; the lit ring calls validCheckPoint, which moves
 * currentCheck along nextCheck until there is none and then arms the pad. A timed course is rated
 * at that moment, the other kind in MissionOK. The clock, the rings and the counters work only
 * during stepInGame, and isFinnished ends the clock and the ring checks.
 */
#include "game/missions/CheckMain.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/core/NumberText.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/MissionText.h"

QM_COMPONENT(CheckMain, MissionController) {
  type.field("firstCheck", &CheckMain::firstCheck);
  type.field("ForcePosHeli", &CheckMain::ForcePosHeli);
  type.field("audioStar", &CheckMain::audioStar);
  type.field("currentCheck", &CheckMain::currentCheck);
  type.field("mytime", &CheckMain::mytime);
  type.field("isFinnished", &CheckMain::isFinnished);
  type.field("isTouchCone", &CheckMain::isTouchCone);
  type.field("isCheckpointMainMission", &CheckMain::isCheckpointMainMission);
  type.field("passFirstCheck", &CheckMain::passFirstCheck);
  type.op("validCheckPoint", &CheckMain::validCheckPoint);
  type.op("TouchCone", &CheckMain::TouchCone);
  type.op("getStar", &CheckMain::getStar);
  type.op("MissionOK", &CheckMain::MissionOK);
}

namespace {

// Without a localization instance the key itself is shown.
std::string text(const std::string& key) {
  return FPLocalization::Instance ? FPLocalization::Instance->GetTS(key) : key;
}

bool flying() { return Config::Step == Config::stepInGame; }

}  // namespace

// The division gives the float nearest to the decimal, so 372 / 10 equals a star2 of 37.2f exactly
// and the <= in timedStars holds.
float CheckMain::roundedTenths(float seconds) {
  return static_cast<float>(qm::math::roundToInt(seconds * 10.0f)) / 10.0f;
}

int CheckMain::timedStars(float rounded, bool touched, float star2) {
  if (rounded <= star2) return touched ? 2 : 3;
  return 1;
}

std::string CheckMain::oneDecimal(float seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(seconds));
  // A process locale with a decimal comma must not leak into a score that is read back.
  for (char* c = buffer; *c; ++c)
    if (*c == ',') *c = '.';
  return buffer;
}

void CheckMain::awake() {
  myWarn = world().findPartner<EndPadBlinker>("EndMission");
  myWrite = world().findPartner<MissionWriter>("Main Camera");
}

void CheckMain::start() {
  isFinnished = false;
  isTouchCone = false;
  passFirstCheck = false;
  mytime = 0.0f;
  // Config's values live outside this object, so an earlier course's results would carry over
  // without this reset.
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  Config::currentScore3 = 0.0f;
  if (auto controls = world().findOptionalPartner<MissionControls>("GuiControl"))
    controls->RefreshSecondBTTexture(false);

  currentCheck = firstCheck;
  if (!currentCheck) qm::log::warning("CheckMain on '" + gameObject().name() + "': no first ring (firstCheck)");
  // A ring's own awake calls stopClignote(false), so lighting it before that would be undone.
  if (currentCheck) currentCheck->startClignote();

  isCheckpointMainMission = Config::currentMISSION.Type != Config::typeTutorial;
  if (myWrite) {
    if (isCheckpointMainMission) myWrite->InstructionMsg(missionArrayText("level_help_message_rings", 0), 8.0f, 0.5f);
    myWrite->ecrireTopLeft(text("msg_checkpoints"), 0, true);
    myWrite->setRadarTarget(currentCheck ? &currentCheck->gameObject() : nullptr);
  }
}

void CheckMain::update() {
  if (Config::Step == Config::stepFinFailed) {
    // The lost screen is up: the course is silent and counts nothing more.
    if (auto* own = gameObject().getComponent<qm::AudioSource>()) own->stop();
    if (audioStar) audioStar->stop();
    return;
  }
  if (!isCheckpointMainMission || isFinnished || !flying()) return;
  mytime += qm::time().deltaTime;
  Config::winScore = oneDecimal(mytime);
}

void CheckMain::validCheckPoint() {
  // currentCheck still points to the last ring after the course ends, so isFinnished is what
  // blocks a second finish.
  if (!flying() || isFinnished || !currentCheck) return;
  passFirstCheck = true;
  CheckWarn* passed = currentCheck.get();
  passed->stopClignote(true);

  if (CheckWarn* next = passed->nextCheck.get()) {
    // The sound comes from this object, since the passed ring has just been deactivated.
    playRingSound();
    currentCheck = next;
    next->startClignote();
    if (myWrite) myWrite->setRadarTarget(&next->gameObject());
    return;
  }

  // The last ring: the pad takes over.
  if (myWarn) myWarn->setWarning(true);
  isFinnished = true;
  playRingSound();
  if (myWrite) myWrite->ecrireTopLeft(text("msg_land_pad"), 2, false);

  if (!isCheckpointMainMission) return;
  // Rounding comes before rating so that the stars agree with the time shown: with star2 at 40,
  // 40.04 s becomes 40.0 and still earns two or three stars.
  const float t = roundedTenths(mytime);
  Config::winNbStar = timedStars(t, isTouchCone, Config::currentMISSION.star2);
  Config::winScore = oneDecimal(t);
  if (ForcePosHeli) {
    Config::ForcePositionCopter = ForcePosHeli->transform().position();
    Config::ForceRotationCopter = ForcePosHeli->transform().rotation();
  }
}

void CheckMain::TouchCone() {
  if (!flying()) return;
  Config::currentScore += 1.0f;
  // Each touch adds to the score, but the stars of a timed course depend on this flag alone.
  isTouchCone = true;
}

void CheckMain::getStar() {
  if (!flying()) return;
  if (audioStar) audioStar->play();
  Config::currentScore += 1.0f;
}

void CheckMain::MissionOK() {
  if (isCheckpointMainMission) return;
  isFinnished = true;
  const OneMission& m = Config::currentMISSION;
  const float score = Config::currentScore;
  // Here star2 and star3 are minimum counts, whereas timedStars takes star2 as a maximum time.
  // With star2 at 5 and star3 at 8, a score of 6 gives 2 stars.
  Config::winNbStar = score >= m.star3 ? 3 : score >= m.star2 ? 2 : 1;
  Config::winScore = floatText(score);
}

void CheckMain::playRingSound() {
  if (auto* own = gameObject().getComponent<qm::AudioSource>()) own->play();
}
