/*
 * Runs a checkpoint car frame by frame: update passes the phase and start-delay gates, steers at
 * vGoal through AIMoveToPoint, measures the forward speed and moves on to the next AIChecks group
 * once the distance returned by go is short enough. isFinnish is the latch shared by the ways of
 * ending (last group, destruction, hit, forced stop). Once it is set, update and the trigger
 * return at once, so code that sets it must also call stopCar, or the car keeps its last driving
 * inputs.
 */
#include "game/vehicles/AIMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/vehicles/AIChecks.h"
#include "game/vehicles/AIMoveToPoint.h"

QM_COMPONENT(AIMain, qm::Behaviour) {
  type.field("vGoal", &AIMain::vGoal);
  type.field("firstCheck", &AIMain::firstCheck);
  type.field("currentCheck", &AIMain::currentCheck);
  type.field("myAIMove", &AIMain::myAIMove);
  type.field("isFinnish", &AIMain::isFinnish);
  type.field("isGoal", &AIMain::isGoal);
  type.field("waitBegin", &AIMain::waitBegin);
  type.field("countBegin", &AIMain::countBegin);
  type.field("modeCourse", &AIMain::modeCourse);
  type.field("nbTour", &AIMain::nbTour);
  type.field("inOUT", &AIMain::inOUT);
  type.field("canExplose", &AIMain::canExplose);
  type.field("Smoke", &AIMain::Smoke);
  type.field("balloonExplode", &AIMain::balloonExplode);
  type.field("myPlayer", &AIMain::myPlayer);
  type.field("waitBeginDist", &AIMain::waitBeginDist);
  type.field("AnglePlayer", &AIMain::AnglePlayer);
  type.field("countArreter", &AIMain::countArreter);
  type.field("onceKinematic", &AIMain::onceKinematic);
  type.field("Speed", &AIMain::Speed);
  type.field("WaitPlayerStart", &AIMain::WaitPlayerStart);
  type.op("CarDestroy", &AIMain::CarDestroy);
  type.op("ForceFinnish", &AIMain::ForceFinnish);
  type.op("PlayerHitAI", &AIMain::PlayerHitAI);
  type.op("passGoal", &AIMain::passGoal);
}

namespace {

// The phases in which a car that waits for the player drives: flying, and the mission's end, lost and won screens
// (so a car seen behind the result screen keeps going).
bool drivingStep(int step) {
  return step == Config::stepInGame || step == Config::stepFin || step == Config::stepFinFailed ||
         step == Config::stepWinMission;
}

bool escapeMissionType(int type) {
  return type == Config::typeNoEscape || type == Config::typeNoEscapeRocket || type == Config::typeNoEscapeMagnet;
}

}  // namespace

void AIMain::awake() {
  if (!myAIMove) myAIMove = gameObject().getComponent<AIMoveToPoint>();
  body_ = gameObject().getComponent<qm::Body>();
  if (!myPlayer) myPlayer = world().find("Player");
  inOUT = false;
  onceKinematic = false;
}

void AIMain::start() {
  // Other mission types leave myEscape empty, so each report to it is guarded.
  if (escapeMissionType(Config::currentMISSION.Type)) myEscape = world().findOptionalPartner<EscapeMission>("Mission");
  currentCheck = firstCheck;
  if (currentCheck) vGoal = currentCheck->getGoal(modeCourse, transform().position());
  isFinnish = false;
  isGoal = false;
  countArreter = 0.0f;
}

void AIMain::update() {
  if (isFinnish) return;
  const int step = Config::Step;
  if (WaitPlayerStart && !drivingStep(step)) return;
  // Released on the first frame past the phase gate and before the delay below, so a car still
  // counting down is already under physics.
  if (!onceKinematic) {
    onceKinematic = true;
    if (body_) body_->setKinematic(false);
  }
  const float dt = qm::time().deltaTime;
  // The delay counts and holds the car during stepInGame alone; on the end screens it is skipped.
  // Storing exactly waitBegin at the end closes the gate for good: with a delay of 2 s, a count of
  // 2.01 becomes 2 and the inequality fails from then on.
  if (waitBegin != 0.0f && countBegin != waitBegin && step == Config::stepInGame) {
    countBegin += dt;
    if (countBegin <= waitBegin) return;
    countBegin = waitBegin;
  }
  if (waitBeginDist > 0.0f) {
    if (!myPlayer) myPlayer = world().find("Player");
    if (myPlayer) {
      const qm::Transform& p = myPlayer->transform();
      const qm::Vec3 toCar = transform().position() - p.position();
      const qm::Vec3 heading = p.forward();
      // Both directions are flattened, so height plays no part: 0 means the car is straight ahead
      // of the player, 180 straight behind.
      AnglePlayer = qm::Vec3::angle(qm::Vec3(heading.x, 0.0f, heading.z), qm::Vec3(toCar.x, 0.0f, toCar.z));
    }
  }
  const float d = myAIMove ? myAIMove->go(vGoal) : 0.0f;
  Speed = body_ ? qm::Vec3::dot(body_->velocity(), transform().forward()) : 0.0f;
  // Speed is signed, so reversing counts as slow too. Separate stalls add up: 1.5 s, 1.5 s and 1.1
  // s make 4.1 s and destroy the car.
  if (Speed < kStuckSpeed) {
    countArreter += dt;
    if (countArreter > kStuckTime) {
      CarDestroy();
      return;
    }
  }
  if (currentCheck && d < currentCheck->minDistanceOK) {
    if (!currentCheck->nextId) {
      // Latched before the report, so a CarDestroy arriving from then on does nothing.
      isFinnish = true;
      if (myEscape) myEscape->finishOK();
      stopCar();
    } else {
      currentCheck = currentCheck->nextId;
      // The choice starts from where the car is now, not from the point it was sent to.
      vGoal = currentCheck->getGoal(modeCourse, transform().position());
    }
  }
}

void AIMain::CarDestroy() {
  if (isFinnish) return;
  isFinnish = true;
  inOUT = true;
  if (myEscape) myEscape->isOUT(true);
  smokeOn();
  if (qm::GameObject* model = balloonExplode.empty() ? nullptr : world().loadTemplate(balloonExplode))
    world().instantiate(*model, transform().position() + qm::Vec3(0.0f, kExplosionLift, 0.0f), transform().rotation());
  stopCar();
}

void AIMain::ForceFinnish() {
  isFinnish = true;
  stopCar();
}

// Leaves inOUT alone and reports nothing to the escape mission; a later CarDestroy returns at
// once.
void AIMain::PlayerHitAI() {
  isFinnish = true;
  smokeOn();
  stopCar();
}

void AIMain::passGoal() {
  // Compares the count before this lap is added. From nbTour -1 with opt1 at 2, the first two
  // calls compare 1 with -1 and 0, and the third compares 1 with 1 and sets isGoal.
  if (Config::currentMISSION.opt1 - 1.0f <= static_cast<float>(nbTour)) isGoal = true;
  ++nbTour;
}

void AIMain::onTriggerEnter(qm::Collider& other) {
  if (isFinnish || (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady)) return;
  const int l = other.gameObject().layer();
  // Water destroys the car whatever canExplose says.
  if (l == layer::kWater || (l == layer::kLiftable && canExplose)) CarDestroy();
}

void AIMain::smokeOn() {
  if (!Smoke) return;
  Smoke->gameObject().setActive(true);
  Smoke->setEmissionEnabled(true);
  Smoke->play();
}

void AIMain::stopCar() {
  if (myAIMove) myAIMove->Stop();
}
