/*
 * Each frame of update waits out the start delay, measures the chase distance, scores it, then
 * makes one autopilot step whose result tells whether the current node is reached. reached() moves
 * currentPos and vGoal on together, rates the chase on the way, and at the route's end sets
 * isFinnished, after which update only winds the rotors down. Two flags split the ending:
 * StopScoring ends the judging of the player, isFinnished ends the AI helicopter's flight.
 */
#include "game/missions/types/FollowMeCopter.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "game/core/Config.h"
#include "game/flight/HeliRotate.h"
#include "game/missions/CheckMain.h"
#include "game/missions/MissionText.h"
#include "game/missions/types/ParcoursInit.h"
#include "game/vehicles/AiMove.h"
#include "game/vehicles/AiPointToPointMove.h"

QM_COMPONENT(FollowMeCopter, MissionController) {
  type.field("aiHeli", &FollowMeCopter::aiHeli);
  type.field("currentPos", &FollowMeCopter::currentPos);
  type.field("vGoal", &FollowMeCopter::vGoal);
  type.field("DistanceFailed", &FollowMeCopter::DistanceFailed);
  type.field("distance", &FollowMeCopter::distance);
  type.field("maxDistance", &FollowMeCopter::maxDistance);
  type.field("isFinnished", &FollowMeCopter::isFinnished);
  type.field("StopScoring", &FollowMeCopter::StopScoring);
  type.field("once", &FollowMeCopter::once);
  type.field("wait1sec", &FollowMeCopter::wait1sec);
  type.field("waitBegin", &FollowMeCopter::waitBegin);
  type.field("countBegin", &FollowMeCopter::countBegin);
  type.field("heliStop", &FollowMeCopter::heliStop);
  type.op("missionFailed", &FollowMeCopter::missionFailed);
}

namespace {

constexpr float kAiSoundVolume = 0.8f;

// The spinner on the named object below the AI helicopter.
HeliRotate* followedRotor(const qm::GameObject* heli, const char* name) {
  if (!heli) return nullptr;
  for (HeliRotate* r : heli->getComponentsInChildren<HeliRotate>(true))
    if (r->gameObject().name() == name) return r;
  return nullptr;
}

}  // namespace

// The floor makes the result move in steps of 1 / 1.5. With a limit of 2.0, 3.9 m apart gives 3 /
// 1.5 = 2.0, still within it, while 4 m gives 2.67, beyond it.
float FollowMeCopter::chaseDistance(const qm::Vec3& a, const qm::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::floor(std::sqrt(dx * dx + dz * dz)) / kDistanceDivisor;
}

// The tests run from best to worst, so star3 must not exceed star2. With star3 = 10 and star2 =
// 20, a largest distance of 10 earns 3 stars, 10.67 earns 2 and 20.67 earns 1.
int FollowMeCopter::distanceStars(float largest, float star3, float star2) {
  if (largest <= star3) return 3;
  if (largest <= star2) return 2;
  return 1;
}

void FollowMeCopter::awake() {
  qm::World& w = world();
  if (!aiHeli) aiHeli = w.find("AI");
  myHeli = w.find("Player");
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
  // Optional, so each use of the pad checks for null.
  myWarn = w.findOptionalPartner<EndPadBlinker>("EndMission");
  if (qm::GameObject* ai = aiHeli.get()) {
    myPointToPointMove = ai->getComponent<AiPointToPointMove>();
    aiMove = ai->getComponent<AiMove>();
    aiSound = ai->getComponent<qm::AudioSource>();
  }
  rotatePale1 = followedRotor(aiHeli.get(), "ai_pale1");
  rotatePale2 = followedRotor(aiHeli.get(), "ai_pale2");
}

void FollowMeCopter::start() {
  wait1sec = 0.0f;
  StopScoring = false;
  Config::winScore = "0";
  Config::currentScore = -1.0f;
  Config::currentScore2 = 0.0f;
  Config::currentScore3 = 0.0f;
  isFinnished = false;
  distance = 1000.0f;
  maxDistance = 0.0f;
  once = false;
  if (aiSound) aiSound->volume = kAiSoundVolume;
  if (!currentPos) currentPos = world().findOptionalComponent<ParcoursInit>("ParcoursPos1");
  if (currentPos) vGoal = currentPos->transform().position();
  // The pad waits for the rating.
  if (myWarn) myWarn->setWarning(false);
  if (myWrite) {
    myWrite->ecrireTopLeft(missionArrayText("level_help_message_chase_copter", 0), 0, true);
    myWrite->setRadarTarget(aiHeli.get());
  }
}

// At the end countBegin is set to exactly waitBegin, so the first test then answers true on every
// later call, whatever the step. That is why update checks the step again itself.
bool FollowMeCopter::startDelayOver() {
  if (waitBegin == 0.0f || countBegin >= waitBegin) return true;
  if (Config::Step != Config::stepInGame) return false;
  countBegin += qm::time().deltaTime;
  if (countBegin <= waitBegin) return false;
  countBegin = waitBegin;
  return true;
}

void FollowMeCopter::update() {
  if (!startDelayOver()) return;
  // Comes before the step check, so the rotors keep slowing even when the step is no longer
  // stepInGame.
  if (isFinnished) {
    windDownRotors();
    return;
  }
  if (Config::Step != Config::stepInGame) return;
  if (!once) {
    once = true;
    if (aiSound && !aiSound->isPlaying()) aiSound->play();
  }
  if (myHeli && aiHeli) {
    const qm::Vec3 p = myHeli->transform().position(), q = aiHeli->transform().position();
    v2Heli = qm::Vec2(p.x, p.z);
    v2Car = qm::Vec2(q.x, q.z);
    distance = chaseDistance(p, q);
  }
  if (!StopScoring) score();
  // go() must run every frame, scored or not, because it is also what flies the helicopter.
  // Without a node it is not called at all.
  if (myPointToPointMove && currentPos && myPointToPointMove->go(vGoal) < currentPos->minDistanceOK) reached();
}

void FollowMeCopter::score() {
  // The frame that fills the grace period still returns, so scoring begins one frame later, and
  // currentScore stays at -1 until then.
  if (wait1sec < kGrace) {
    wait1sec += qm::time().deltaTime;
    return;
  }
  if (distance > DistanceFailed && Config::Step == Config::stepInGame) missionFailed();
  maxDistance = std::max(maxDistance, distance);
  Config::currentScore = maxDistance;
  Config::winScore = CheckMain::oneDecimal(distance);
}

// isLastScoring takes effect only on a node that does not branch and has a next node: at a fork it
// is ignored, and at the route's end the method returns before rating.
void FollowMeCopter::reached() {
  const ParcoursInit* node = currentPos.get();
  const bool branches = node->nextId.size() > 1;
  ParcoursInit* next = node->pickNext();
  if (!next) {
    isFinnished = true;
    if (aiMove) aiMove->AllStop();
    // A kinematic body is no longer moved by gravity or forces, so the stopped helicopter hangs
    // where it is.
    if (aiHeli)
      if (qm::Body* body = aiHeli->getComponent<qm::Body>()) body->setKinematic(true);
    if (aiSound) {
      aiSound->clip = heliStop;
      aiSound->loop = false;
      aiSound->volume = kAiSoundVolume;
      aiSound->pitch = 1.0f;
      aiSound->play();
    }
    return;
  }
  if (!branches && node->isLastScoring) rate();
  // Both change together: the autopilot steers to vGoal, but the arrival radius is read from
  // currentPos.
  currentPos = next;
  vGoal = next->transform().position();
}

void FollowMeCopter::rate() {
  // Freezes maxDistance: falling behind after this point can neither lower the stars nor lose the
  // chase.
  StopScoring = true;
  Config::winNbStar = distanceStars(maxDistance, Config::currentMISSION.star3, Config::currentMISSION.star2);
  Config::winScore = CheckMain::oneDecimal(maxDistance);
  if (myWrite) {
    myWrite->ecrireTopLeft(missionArrayText("level_help_message_chase_copter", 1), 0, true);
    myWrite->changeTextFin();
  }
  // The pad takes the landing only now, and the arrow shows the way to it.
  if (myWarn) myWarn->setWarning(true);
  if (myWrite) myWrite->setRadarTarget(world().find("EndMission"));
}

// Each rotor has its own velocity variable, which smoothDamp reads and updates between frames;
// sharing one would mix the two motions.
void FollowMeCopter::windDownRotors() {
  const float dt = qm::time().deltaTime;
  constexpr float kNoLimit = std::numeric_limits<float>::infinity();
  if (rotatePale1)
    rotatePale1->rotationSpeed =
        qm::math::smoothDamp(rotatePale1->rotationSpeed, kRotorIdle, velocity2, kRotorSmoothing, kNoLimit, dt);
  if (rotatePale2)
    rotatePale2->rotationSpeed =
        qm::math::smoothDamp(rotatePale2->rotationSpeed, kRotorIdle, velocity3, kRotorSmoothing, kNoLimit, dt);
}

void FollowMeCopter::missionFailed() {
  // The reason is handed over before the manager is told of the loss, so it is already in place
  // when the manager reacts.
  if (myFailure) myFailure->explainFailure(missionText("msg_outrun"));
  if (manageMission) manageMission->LostMission();
}
