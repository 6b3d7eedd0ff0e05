/*
 * Runs one animal as a small state machine held in stepAnim: idle, reacting or moving. GoNextCheck
 * and Attack change the state on request, and fixedUpdate advances it, walking the chain of nodes
 * or timing the reaction. Clip names come from SheepOrWolfAnim, which for a sheep also sets the
 * speed limit. Reaching the last node and Death both set isOut, which stops fixedUpdate, and both
 * report OneMore to the controller.
 */
#include "game/missions/types/WolfOne.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/missions/types/AnimalAnimation.h"
#include "game/missions/types/BirdExt.h"
#include "game/missions/types/WolfCheck.h"

QM_COMPONENT(WolfOne, qm::Behaviour) {
  type.field("myAnim", &WolfOne::myAnim);
  type.field("isOut", &WolfOne::isOut);
  type.field("isAlmostOut", &WolfOne::isAlmostOut);
  type.field("stepAnim", &WolfOne::stepAnim);
  type.field("thisRigidbody", &WolfOne::thisRigidbody);
  type.field("firstCheck", &WolfOne::firstCheck);
  type.field("currentCheck", &WolfOne::currentCheck);
  type.field("vGoal", &WolfOne::vGoal);
  type.field("countTime", &WolfOne::countTime);
  type.field("check", &WolfOne::check);
  type.field("MAXSPEED", &WolfOne::MAXSPEED);
  type.field("MAXTURN", &WolfOne::MAXTURN);
  type.field("currentSpeedMove", &WolfOne::currentSpeedMove);
  type.op("GoNextCheck", &WolfOne::GoNextCheck);
  type.op("Attack", &WolfOne::Attack);
  type.op("Death", &WolfOne::Death);
}

namespace {
constexpr float kAnimalFade = 0.3f;  // s of cross-fade between clips
}  // namespace

bool WolfOne::wolves() { return Config::currentMISSION.opt1 == 1.0f; }

bool WolfOne::stopAtNodes() { return Config::currentMISSION.opt1 == 2.0f; }

void WolfOne::awake() {
  if (!myAnim) myAnim = gameObject().getComponent<AnimalAnimation>();
  if (!thisRigidbody) thisRigidbody = gameObject().getComponent<qm::Body>();
  if (!myMission) myMission = gameObject().getComponentInParent<BirdExt>();
  stepAnim = kIdle;
  if (myAnim) myAnim->Play(SheepOrWolfAnim("idle"));
  currentCheck = firstCheck;
  // Fallback for an animal without a route: its goal is where it stands, so once set moving it is
  // within the 10 m default reach at its first step and goes out at once.
  vGoal = transform().position();
  if (currentCheck) vGoal = currentCheck->transform().position();
}

std::string WolfOne::SheepOrWolfAnim(const std::string& anim) {
  const bool wolf = wolves();
  if (anim == "idle") return wolf ? "idleLookAround" : "idle1";
  if (anim == "run") {
    if (wolf) return "run";
    // GoNextCheck raises check before asking for this clip, so the first departure sees 1 and runs
    // at 0.11 m per step, and the second sees 2 and walks at 0.05. Wolves leave MAXSPEED as
    // configured.
    if (check <= 1) {
      MAXSPEED = kSheepRun;
      return "run";
    }
    MAXSPEED = kSheepWalk;
    return "walk";
  }
  if (anim == "death") return "death";
  if (anim == "attack") return wolf ? "standBite" : "idle1";
  return "";
}

void WolfOne::crossFade(const std::string& role) {
  if (myAnim) myAnim->CrossFade(SheepOrWolfAnim(role), kAnimalFade);
}

void WolfOne::playSound() {
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
}

// Only kMoving refuses the call, so a reaction can be cut short. check must go up before
// crossFade, because SheepOrWolfAnim reads it to choose between run and walk.
void WolfOne::GoNextCheck() {
  if (stepAnim == kMoving) return;
  isAlmostOut = true;
  stepAnim = kMoving;
  check += 1;
  crossFade("run");
  currentSpeedMove = 0.0f;
  if (stopAtNodes()) playSound();
}

void WolfOne::Attack() {
  if (stepAnim == kReacting || stepAnim == kMoving) return;
  // The timer restarts here so that each reaction lasts its full kReactTime.
  countTime = 0.0f;
  stepAnim = kReacting;
  crossFade("attack");
  if (wolves()) playSound();
}

// Does not test isOut itself: the caller must, as onTriggerEnter does, or one animal would be
// reported to the mission twice.
void WolfOne::Death() {
  isOut = true;
  if (myMission) myMission->OneMore();
  if (myAnim) {
    myAnim->CrossFade(SheepOrWolfAnim("death"), 0.1f);
    myAnim->speed = 2.0f;
  }
  // Adds to the constraints already set rather than replacing them; with X and Z rotation frozen
  // the body cannot tip over.
  if (thisRigidbody)
    thisRigidbody->setConstraints(thisRigidbody->constraints() | qm::BodyConstraints::FreezeRotationX |
                                  qm::BodyConstraints::FreezeRotationZ);
}

float WolfOne::moveGo(const qm::Vec3& goal) {
  qm::Transform& t = transform();
  const float dt = qm::time().deltaTime;
  myParam2Point.calculParam(t.position(), goal, t.eulerAngles().y);
  // With MAXSPEED 0.1 the limit holds from 4.5 m outwards (4.5 / 45 = 0.1); at 2.25 m the wanted
  // speed is 0.05. A node with a 10 m reach is therefore passed at full speed.
  const float wanted = qm::math::clamp(myParam2Point.distanceXZ / 45.0f, -MAXSPEED, MAXSPEED);
  currentSpeedMove = qm::math::moveTowards(currentSpeedMove, wanted, qm::math::clamp(6.0f * dt, 0.0f, 1.0f));
  // The step follows the present heading, not the line to the goal, and is taken before the turn;
  // this is what bends the path into an arc.
  const qm::Vec3 next = t.position() + t.forward() * currentSpeedMove;
  // The cap of 0.5 degrees applies from a bearing of 22.5 degrees; at 9 degrees the turn is 0.2.
  const float turn = qm::math::clamp(myParam2Point.angleXZ / 45.0f, -MAXTURN, MAXTURN);
  t.setPosition(next);
  t.setEulerAngles(qm::Vec3(0.0f, t.eulerAngles().y + turn, 0.0f));
  keepOnGround();
  // This distance was measured before the step was taken.
  return myParam2Point.distanceXZ;
}

void WolfOne::keepOnGround() {
  // The route crosses fields and yards: the feet follow the terrain (a test world without one keeps its height).
  if (const qm::Terrain* terrain = qm::Terrain::active()) {
    qm::Vec3 p = transform().position();
    p.y = terrain->sampleHeight(p);
    transform().setPosition(p);
  }
}

void WolfOne::fixedUpdate() {
  if (Config::Step != Config::stepInGame || isOut) return;
  if (stepAnim == kMoving) {
    const float distance = moveGo(vGoal);
    const float reach = currentCheck ? currentCheck->minDistanceOK : 10.0f;
    if (distance >= reach) return;
    WolfCheck* next = currentCheck ? currentCheck->nextId.get() : nullptr;
    if (next) {
      currentCheck = next;
      vGoal = next->transform().position();
      // currentCheck already points at the following node, so the next GoNextCheck simply resumes
      // the route from here.
      if (stopAtNodes()) {
        stepAnim = kIdle;
        crossFade("idle");
        isAlmostOut = false;
      }
      return;
    }
    isOut = true;
    if (myMission) myMission->OneMore();
    stepAnim = kIdle;
    if (thisRigidbody) thisRigidbody->setKinematic(true);
    crossFade("idle");
  } else if (stepAnim == kReacting) {
    countTime += qm::time().deltaTime;
    if (countTime >= kReactTime) {
      stepAnim = kIdle;
      crossFade("idle");
    }
  }
}

// The isOut test keeps further contacts with a dead or finished animal from counting again.
void WolfOne::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer || Config::Step != Config::stepInGame || isOut) return;
  if (myMission) myMission->TouchObject();
  Death();
}
