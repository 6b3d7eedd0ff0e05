/*
 * Drives the person as a state machine on stepAnim. update moves it from walking to aligning,
 * climbing and boarding by itself, while GoLadder, OutCopter and Death force a state from outside.
 * Both walks share moveGo, and the walk to the ladder and the climb follow vGoal, which is
 * refreshed before the state runs. countTime is shared by the idle and waving spells, so each
 * change between them resets it.
 */
#include "game/missions/types/ManBrain.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/PersonAnimation.h"
#include "game/missions/types/RescueHeli.h"

QM_COMPONENT(ManBrain, qm::Behaviour) {
  type.field("myAnim", &ManBrain::myAnim);
  type.field("HidePerso", &ManBrain::HidePerso);
  type.field("stepAnim", &ManBrain::stepAnim);
  type.field("audioDeath", &ManBrain::audioDeath);
  type.field("mySound", &ManBrain::mySound);
  type.field("myCollider", &ManBrain::myCollider);
  type.field("vGoal", &ManBrain::vGoal);
  type.field("countTime", &ManBrain::countTime);
  type.field("nbRandom", &ManBrain::nbRandom);
  type.field("MAXSPEED", &ManBrain::MAXSPEED);
  type.field("MAXTURN", &ManBrain::MAXTURN);
  type.field("coefSpeedClimb", &ManBrain::coefSpeedClimb);
  type.field("coefSpeedWalk", &ManBrain::coefSpeedWalk);
  type.field("currentSpeedMove", &ManBrain::currentSpeedMove);
  type.field("currentSpeedTurn", &ManBrain::currentSpeedTurn);
  type.field("currentY", &ManBrain::currentY);
  type.op("GoLadder", &ManBrain::GoLadder);
  type.op("OutCopter", &ManBrain::OutCopter);
  type.op("Death", &ManBrain::Death);
  type.op("TellManDeath", &ManBrain::TellManDeath);
  type.op("SafeInCopter", &ManBrain::SafeInCopter);
}

void ManBrain::awake() {
  // Only the direct parent is searched, so the person must sit immediately below the controller's
  // object.
  if (qm::Transform* parent = transform().parent()) myMission = parent->gameObject().getComponent<RescueHeli>();
  if (!myAnim) myAnim = gameObject().getComponent<PersonAnimation>();
  if (!mySound) mySound = gameObject().getComponent<qm::AudioSource>();
  if (!myCollider) myCollider = gameObject().getComponentInChildren<qm::Collider>();
  if (myAnim) myAnim->Play("idle3");
  stepAnim = kIdle;
  // With nbRandom at 1 the first wave comes after 3 + 1 - 2 = 2 s.
  countTime = 2.0f;
  nbRandom = 1.0f;
  ladderCheck = world().find("PlayerLadder");
  myHeli = world().find("Player");
  myParam2Point = Param2Point();
  if (mySound) mySound->volume = 0.7f;
}

void ManBrain::crossFade(const char* clip, float seconds) {
  if (myAnim) myAnim->CrossFade(clip, seconds);
}

void ManBrain::setAnimSpeed(float s) {
  if (myAnim) myAnim->speed = s;
}

float ManBrain::heading() const { return transform().eulerAngles().y; }

void ManBrain::setHeading(float degrees) {
  qm::Vec3 e = transform().eulerAngles();
  e.y = degrees;
  transform().setEulerAngles(e);
}

void ManBrain::update() {
  const float dt = qm::time().deltaTime;
  if (ladderCheck) {
    const qm::Transform& winch = ladderCheck->transform();
    // Recomputed each frame because the ladder moves with the helicopter. The point lies 0.45 m
    // behind the winch at the winch's own height, which the climb relies on.
    vGoal = winch.position() - winch.forward() * 0.45f;
  }
  switch (stepAnim) {
    case kIdle:
      countTime += dt;
      if (countTime > nbRandom + 3.0f) {
        countTime = 0.0f;
        stepAnim = kWaving;
        crossFade("waving", 0.3f);
        if (mySound) mySound->play();
      }
      break;
    case kWaving:
      countTime += dt;
      if (countTime >= 2.5f) {
        countTime = 0.0f;
        stepAnim = kIdle;
        crossFade("idle3", 0.3f);
        nbRandom = static_cast<float>(qm::Random::range(0, 3));
      }
      break;
    case kWalkToLadder:
      if (moveGo(vGoal) < 0.2f) {
        stepAnim = kAlign;
        setAnimSpeed(0.2f);
      }
      break;
    case kAlign:
      if (movePositonCorrect()) {
        stepAnim = kClimb;
        countTime = 0.0f;
        setAnimSpeed(coefSpeedClimb);
        crossFade("climbing", 0.3f);
        // Stored relative to the winch, so the climber rises and sinks with the helicopter. Feet
        // at 0 m and a winch at 8 m give -8.
        currentY = transform().position().y - vGoal.y;
      }
      break;
    case kClimb:
      ClimbLadder();
      // Boarding happens once currentY reaches -2. From -8 at 0.55 * 1.8 = 0.99 m/s that takes
      // about 6 s.
      if (vGoal.y - transform().position().y <= 2.0f) SafeInCopter();
      break;
    case kWalkOut:
      if (myHeli) {
        const qm::Transform& heli = myHeli->transform();
        // The goal is taken from the helicopter each frame, so it shifts if the helicopter moves
        // or turns.
        if (moveGo(heli.position() + heli.right() * 10.0f) < 1.0f) {
          stepAnim = kStood;
          setAnimSpeed(1.0f);
          crossFade("idle3", 0.3f);
        }
      }
      break;
    default:  // aboard, stood after walking out, dead
      break;
  }
}

// The person steps along their own heading, not straight at the goal, so they walk a curve while
// still turning. Height is left unchanged.
float ManBrain::moveGo(const qm::Vec3& goal) {
  const float dt = qm::time().deltaTime;
  const qm::Vec3 here = transform().position();
  myParam2Point.calculParam(here, goal, heading());
  const float distance = myParam2Point.distanceXZ;
  // The share of the gap closed this frame, 0.08 at 0.02 s. The clamp stops a frame longer than
  // 0.25 s from overshooting.
  const float k = qm::math::clamp(4.0f * dt, 0.0f, 1.0f);

  // A bearing error of 35 degrees or more asks for a full turn, 17.5 for half.
  const float turnGoal = qm::math::clamp(myParam2Point.angleXZ / 35.0f, -1.0f, 1.0f);
  currentSpeedTurn += (turnGoal - currentSpeedTurn) * k;
  setHeading(heading() + currentSpeedTurn * dt * MAXTURN);

  // Full pace from 2 m away; below 1.2 m the floor of 0.6 holds, so the person does not creep to a
  // halt short of the goal.
  const float moveGoal = qm::math::clamp(distance * 0.5f, 0.6f, 1.0f);
  currentSpeedMove += (moveGoal - currentSpeedMove) * k;
  setAnimSpeed(qm::math::clamp(currentSpeedMove * 1.2f, 0.0f, 1.0f));

  const float h = heading() * qm::math::kDeg2Rad;
  const float step = currentSpeedMove * dt * MAXSPEED * coefSpeedWalk;
  transform().setPosition(here + qm::Vec3(std::sin(h), 0.0f, std::cos(h)) * step);
  return distance;
}

// Closes 14% of the remaining angle in a 0.02 s frame: 30 degrees off leaves 25.8. Without a
// ladder the goal is the present heading, so it succeeds at once.
bool ManBrain::movePositonCorrect() {
  const float dt = qm::time().deltaTime;
  const float goal = ladderCheck ? ladderCheck->transform().eulerAngles().y : heading();
  const float diff = qm::math::deltaAngle(heading(), goal);
  const float turned = diff * qm::math::clamp(7.0f * dt, 0.0f, 1.0f);
  setHeading(heading() + turned);
  return std::fabs(diff - turned) < 4.0f;
}

void ManBrain::ClimbLadder() {
  currentY += qm::time().deltaTime * 0.55f * coefSpeedClimb;
  transform().setPosition(qm::Vec3(vGoal.x, vGoal.y + currentY, vGoal.z));
}

void ManBrain::SafeInCopter() {
  if (myMission) myMission->SafeInCopter();
  // Leaves the climb state, so update does not report the boarding again.
  stepAnim = kAboard;
  if (HidePerso) HidePerso->setActive(false);
}

void ManBrain::GoLadder() {
  if (stepAnim == kDead) return;
  stepAnim = kWalkToLadder;
  if (myCollider) world().destroy(myCollider.get());
  myCollider = nullptr;
  crossFade("walking", 0.1f);
  setAnimSpeed(coefSpeedWalk);
  currentSpeedMove = currentSpeedTurn = 0.0f;
}

void ManBrain::OutCopter() {
  stepAnim = kWalkOut;
  if (HidePerso) HidePerso->setActive(true);
  if (myAnim) myAnim->Play("walking");
  if (!myHeli) return;
  const qm::Transform& heli = myHeli->transform();
  qm::Vec3 e = heli.eulerAngles();
  // Faces them to the right and somewhat backwards; moveGo then turns them towards the walking
  // goal.
  e.y += 130.0f;
  transform().setEulerAngles(e);
  transform().setPosition(heli.position() + heli.right() * 1.5f - heli.up() * 0.8f);
}

void ManBrain::Death() {
  // Set at once, so another of the helicopter's colliders touching the person does not start a
  // second death.
  stepAnim = kDead;
  crossFade("death", 1.0f);
  if (mySound && !audioDeath.empty()) mySound->playOneShot(audioDeath);
  // The delay equals the 1 s cross-fade into the death clip.
  invoke("TellManDeath", 1.0f);
}

void ManBrain::TellManDeath() {
  if (myMission) myMission->DeathMan();
}

void ManBrain::onTriggerEnter(qm::Collider& other) {
  // Once set off towards the ladder the person has no volume left, so only an idle or waving person is hit.
  if (other.gameObject().layer() == layer::kPlayer && stepAnim >= 0) Death();
}
