/*
 * Keeps the player within reach of a driving car and rates how closely it was followed. update
 * measures the ground distance each frame in flight and either loses the chase, sees that the car
 * has arrived, or records the largest distance so far. On arrival missionOK follows after a delay,
 * turns that largest distance into stars and arms the end pad. Losses by distance or by touching
 * the car both go through missionFailed, and isFinnish and failed_ stop further measuring.
 */
#include "game/missions/types/FollowCar.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/missions/CheckMain.h"
#include "game/missions/MissionText.h"
#include "game/missions/types/EscortCarHit.h"
#include "game/vehicles/AIMain.h"

QM_COMPONENT(FollowCar, MissionController) {
  type.field("aiCar", &FollowCar::aiCar);
  type.field("aimainCar", &FollowCar::aimainCar);
  type.field("myCar", &FollowCar::myCar);
  type.field("DistanceFailed", &FollowCar::DistanceFailed);
  type.field("distance", &FollowCar::distance);
  type.field("maxDistance", &FollowCar::maxDistance);
  type.field("v2Heli", &FollowCar::v2Heli);
  type.field("v2Car", &FollowCar::v2Car);
  type.field("isFinnish", &FollowCar::isFinnish);
  type.field("waitBegin", &FollowCar::waitBegin);
  type.field("countBegin", &FollowCar::countBegin);
  type.field("activeAfter", &FollowCar::activeAfter);
  type.field("landPad", &FollowCar::landPad);
  type.op("missionOK", &FollowCar::missionOK);
  type.op("CollisionAi", &FollowCar::CollisionAi);
}

namespace {

// Height is left out, so climbing straight up above the car does not count as falling behind.
qm::Vec2 groundPlane(const qm::GameObject& o) {
  const qm::Vec3 p = o.transform().position();
  return {p.x, p.z};
}

// A result is up (the lost or the win screen): nothing may report a second one.
bool resultShown() { return Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission; }

}  // namespace

// The result is in scaled units, and DistanceFailed and the star limits are compared in the same
// units: with DistanceFailed 100, 150.9 m gives exactly 100 and still passes, while 151 m gives
// 100.67 and loses.
float FollowCar::chaseDistance(qm::Vec2 heli, qm::Vec2 car) {
  // The whole metres first, then the scale: 54.9 m is 54 / 1.5 = 36.
  return std::floor(qm::Vec2::distance(heli, car)) / 1.5f;
}

// Smaller is better and both limits are inclusive. With star3 40 and star2 60, a largest distance
// of 40 gives 3 stars, 40.67 gives 2 and 60.67 gives 1. star3 is tested first, so it must be the
// smaller limit.
int FollowCar::distanceStars(float largest, float star3, float star2) {
  if (largest <= star3) return 3;
  if (largest <= star2) return 2;
  return 1;
}

void FollowCar::awake() {
  qm::World& w = world();
  if (aiCar) {
    aimainCar = aiCar->getComponent<AIMain>();
    // The helicopter touching the car is reported from the car's own collisions.
    if (!aiCar->getComponent<EscortCarHit>()) aiCar->addComponent<EscortCarHit>();
  }
  myCar = w.find("Player");
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
}

void FollowCar::start() {
  isFinnish = false;
  Config::winScore = "0";
  // Stands until the first measurement in update replaces it.
  Config::currentScore = -1.0f;
  distance = 1000.0f;
  maxDistance = 0.0f;
  countBegin = 0.0f;
  if (myWrite) {
    myWrite->InstructionMsg(missionArrayText("level_help_message_chase_car", 0), 8.0f, 0.5f);
    myWrite->ecrireTopLeft(missionText("msg_follow_car"), 0, true);
    myWrite->setRadarTarget(aiCar.get());
  }
}

void FollowCar::update() {
  if (isFinnish || failed_) return;
  const bool flying = Config::Step == Config::stepInGame;
  // A grace period that runs only in flight; waitBegin 0 skips it. Setting countBegin to exactly
  // waitBegin ends it for good: with waitBegin 3, a count reaching 3.01 becomes 3, and the
  // inequality test fails from then on.
  if (waitBegin != 0.0f && countBegin != waitBegin && flying) {
    countBegin += qm::time().deltaTime;
    if (countBegin <= waitBegin) return;
    countBegin = waitBegin;
  }
  if (!flying || !aiCar || !myCar) return;
  v2Heli = groundPlane(*myCar);
  v2Car = groundPlane(*aiCar);
  const float d = chaseDistance(v2Heli, v2Car);
  distance = d;
  // Tested before the arrival, so a car that arrives while the player is too far away is still a
  // loss. maxDistance is raised only in the last branch and therefore never exceeds
  // DistanceFailed.
  if (d > DistanceFailed) {
    if (aimainCar) aimainCar->ForceFinnish();
    missionFailed(missionText("outrun"));
  } else if (aimainCar && aimainCar->isFinnish) {
    // Stops update and makes CollisionAi ignore touches, so the chase can no longer be lost while
    // the rating is pending.
    isFinnish = true;
    invoke("missionOK", kRatingDelay);
  } else {
    maxDistance = std::max(maxDistance, d);
    Config::currentScore = maxDistance;
    Config::winScore = CheckMain::oneDecimal(d);
  }
}

void FollowCar::missionOK() {
  if (Config::Step != Config::stepInGame) {
    // Paused (or on the map) when it fell due: rated once the flight goes on, or the pad would never come.
    if (!resultShown() && !failed_) invoke("missionOK", kRatingDelay);
    return;
  }
  const OneMission& m = Config::currentMISSION;
  Config::winNbStar = distanceStars(maxDistance, m.star3, m.star2);
  // Until now this showed the current distance; the result shows the largest one, which the stars
  // are based on.
  Config::winScore = CheckMain::oneDecimal(maxDistance);
  if (activeAfter && landPad) landPad->setActive(true);
  qm::GameObject* pad = world().find("EndMission");
  // The pad is armed only now that the stars are set: a landing before would win with another mission's rating.
  if (const auto blinker = qm::PartnerRef<EndPadBlinker>::on(pad)) blinker->setWarning(true);
  if (myWrite) {
    myWrite->changeTextFin();
    myWrite->ecrireTopLeft(missionText("msg_land_pad"), 0, true);
    myWrite->setRadarTarget(pad);
  }
}

void FollowCar::missionFailed(const std::string& msg) {
  if (failed_ || resultShown()) return;
  // Set before the calls below, so a further report, by distance or by touch, finds the loss
  // already made.
  failed_ = true;
  if (myFailure) myFailure->explainFailure(msg);
  if (manageMission) manageMission->LostMission();
}

void FollowCar::CollisionAi() {
  if (isFinnish || failed_ || resultShown()) return;
  if (aimainCar) aimainCar->PlayerHitAI();
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  missionFailed("You have hit the president...");
}
