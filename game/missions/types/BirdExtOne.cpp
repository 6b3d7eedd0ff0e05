/*
 * Moves one bird through two states, perched and flying, chosen by AnimStep in each physics step.
 * While perched it runs the call and fidget timers and watches the helicopter's distance; a scare
 * goes through flyTo(), which resets the shared timers and hands over to flying(). That method
 * picks the flight stage and then lets steer() turn, bank and move the bird. IdleStep and myCount
 * mean different things in the two states, so each change of state has to reset IdleStep.
 */
#include "game/missions/types/BirdExtOne.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/missions/types/AnimalAnimation.h"
#include "game/missions/types/BirdExt.h"

QM_COMPONENT(BirdExtOne, qm::Behaviour) {
  type.field("ID", &BirdExtOne::ID);
  type.field("AnimStep", &BirdExtOne::AnimStep);
  type.field("IdleStep", &BirdExtOne::IdleStep);
  type.field("myCount", &BirdExtOne::myCount);
  type.field("myCounter", &BirdExtOne::myCounter);
  type.field("isOut", &BirdExtOne::isOut);
  type.field("currentGoal", &BirdExtOne::currentGoal);
  type.field("vitesseZ", &BirdExtOne::vitesseZ);
  type.field("hauteurOK", &BirdExtOne::hauteurOK);
  type.field("birdSound", &BirdExtOne::birdSound);
  type.field("flySound", &BirdExtOne::flySound);
  type.field("firstCHECK", &BirdExtOne::firstCHECK);
  type.field("verylastCHECK", &BirdExtOne::verylastCHECK);
  type.field("myMission", &BirdExtOne::myMission);
  type.field("thisAudio", &BirdExtOne::thisAudio);
  type.field("myAnim", &BirdExtOne::myAnim);
  type.field("HauteurY", &BirdExtOne::HauteurY);
  type.field("RotateY", &BirdExtOne::RotateY);
  type.field("MinDistance", &BirdExtOne::MinDistance);
  type.field("defaultPanLevel", &BirdExtOne::defaultPanLevel);
}

namespace {
constexpr float kBirdCallEvery = 6.0f;  // s perched between calls, after the 2 s the counter restarts below 0
constexpr float kFidgetLength = 0.5f;   // s
constexpr float kIdleLength = 6.1f;     // s between fidgets
constexpr float kStartLanding = 6.0f;   // m from the final place: the landing begins
constexpr float kPerchReach = 1.0f;     // m from the place: perched
constexpr float kBankRate = 70.0f;      // degrees per second of roll change
constexpr float kMaxBank = 30.0f;       // degrees
constexpr float kBirdFade = 0.2f;       // s of cross-fade
constexpr float kFlightBlend = 0.5f;    // the sound's spatial blend in flight

// A place that is not set falls back to the position the caller supplies.
qm::Vec3 placeOf(const qm::Ref<qm::GameObject>& o, const qm::Vec3& otherwise) {
  return o ? o->transform().position() : otherwise;
}
}  // namespace

void BirdExtOne::awake() {
  myHeli = world().find("Player");
  // References already set through the fields are kept; only empty ones are looked up.
  if (!myMission) myMission = gameObject().getComponentInParent<BirdExt>();
  if (!thisAudio) thisAudio = gameObject().getComponent<qm::AudioSource>();
  if (!myAnim) myAnim = gameObject().getComponent<AnimalAnimation>();
  if (thisAudio) defaultPanLevel = thisAudio->spatialBlend;
  // Only the heading is kept, so the first steering step levels any tilt the bird was placed with.
  tmpAngle = qm::Vec3(0.0f, transform().eulerAngles().y, 0.0f);
}

void BirdExtOne::start() {
  myCount = static_cast<float>(ID);
  // Bird 0 first calls after about 4 s and bird 1 after about 2 s, if the mission is being flown
  // by then; their first fidgets come after 6.1 s and 5.1 s.
  myCounter = static_cast<float>(ID) * 2.0f + 2.0f;
  if (myAnim) {
    myAnim->Play("idle1");
    myAnim->phase = static_cast<float>(ID);
  }
}

void BirdExtOne::crossFade(const std::string& clip) {
  if (myAnim) myAnim->CrossFade(clip, kBirdFade);
}

void BirdExtOne::flyTo(const qm::Vec3& place) {
  currentGoal = place;
  hauteurOK = false;
  crossFade("goToFly");
  AnimStep = kFlying;
  myCount = 0.0f;
  IdleStep = kTakeOff;
  myCounter = 0.0f;
  if (thisAudio) {
    // Silences a perched call before the flight sound replaces it; starting the new sound is left
    // to the caller.
    if (thisAudio->isPlaying()) thisAudio->stop();
    thisAudio->spatialBlend = kFlightBlend;
    if (!flySound.empty()) thisAudio->setClip(flySound);
  }
}

void BirdExtOne::fixedUpdate() {
  const float dt = qm::time().deltaTime;
  if (AnimStep == kPerched)
    perched(dt);
  else
    flying(dt);
}

void BirdExtOne::perched(float dt) {
  myCounter += dt;
  myCount += dt;
  const bool playing = Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady;
  if (playing && myCounter > kBirdCallEvery) {
    // Starting below zero stretches the 6 s threshold to a gap of 8 s.
    myCounter = -2.0f;
    if (thisAudio) {
      if (thisAudio->isPlaying()) thisAudio->stop();
      thisAudio->spatialBlend = defaultPanLevel;
      if (!birdSound.empty())
        thisAudio->setClip(
            birdSound[static_cast<std::size_t>(qm::Random::range(0, static_cast<int>(birdSound.size())))]);
      thisAudio->play();
    }
  }
  // The fidget lasts 0.5 s, the time the head takes in the "idle2" and "idle3" poses to turn aside
  // and come back.
  if (IdleStep == 1 && myCount > kFidgetLength) {
    IdleStep = 0;
    myCount = 0.0f;
    crossFade("idle1");
  } else if (IdleStep == 0 && myCount > kIdleLength) {
    IdleStep = 1;
    myCount = 0.0f;
    crossFade(qm::Random::range(0, 2) == 0 ? "idle3" : "idle2");
  }
  // Without a helicopter the bird is never scared.
  if (!myHeli || (myHeli->transform().position() - transform().position()).length() >= MinDistance) return;
  if (isOut) {
    flyTo(placeOf(verylastCHECK, transform().position()));
  } else {
    flyTo(placeOf(firstCHECK, transform().position()));
    // Set on the first scare and not cleared here, so a bird reports to the mission only once.
    isOut = true;
    if (myMission) myMission->OneMore();
  }
  if (thisAudio) thisAudio->play();
}

void BirdExtOne::flying(float dt) {
  if (IdleStep == kTakeOff) {
    myCount += dt;
    if (myCount < kTakeOffTime) {
      // Linear ramp: 17.5 m/s after 0.3 s.
      vitesseZ = myCount * kCruiseSpeed / kTakeOffTime;
    } else {
      vitesseZ = kCruiseSpeed;
      crossFade("fly");
      IdleStep = kCruise;
    }
  } else if (IdleStep == kCruise) {
    // This distance was measured by steer() in the previous step; the take-off has already run it
    // for the present goal.
    if (myParam2Point.distanceXZ < kStartLanding) {
      const qm::Vec3 first = placeOf(firstCHECK, currentGoal);
      // A goal lying on firstCHECK marks the first leg, so the bird flies on to verylastCHECK
      // without landing. After a later scare the goal is verylastCHECK from the outset and the
      // landing begins directly.
      if ((first - currentGoal).length() < 1e-5f && verylastCHECK) {
        currentGoal = verylastCHECK->transform().position();
        hauteurOK = false;
      } else {
        crossFade("landing");
        IdleStep = kLanding;
        myCount = 0.0f;
        vitesseZ = kCruiseSpeed;
      }
    }
  } else if (IdleStep == kLanding && myParam2Point.distanceXZ < kPerchReach) {
    // The bird levels out and stays where it is, within 1 m of the goal; returning before steer()
    // keeps it from moving on. Both timers were zeroed earlier and stand still during the landing,
    // so the next call and fidget are a full wait away.
    tmpAngle.z = 0.0f;
    transform().setRotation(qm::Quat::euler(qm::Vec3(0.0f, tmpAngle.y, 0.0f)));
    AnimStep = kPerched;
    IdleStep = 0;
    crossFade("idle1");
    return;
  }
  steer(dt);
}

void BirdExtOne::steer(float dt) {
  qm::Transform& t = transform();
  myParam2Point.calculParam(t.position(), currentGoal, tmpAngle.y);
  const float bearing = myParam2Point.angleXZ;
  // Only the sign of the bearing counts, so the turn always runs at the full rate; at 40 degrees
  // per second a 0.02 s step turns 0.8 degrees.
  tmpAngle.y += (bearing < 0.0f ? -1.0f : 1.0f) * RotateY * dt;
  // The bank leans into the turn: quickly while far from the wanted lean, then held at it.
  float& roll = tmpAngle.z;
  // The wanted roll is the bearing with its sign reversed. At a bearing of -20 the roll climbs
  // from 0 at 70 degrees per second, and once it reaches 10 it is set to 20.
  if (bearing < 0.0f) {
    if (std::fabs(roll + bearing) > 10.0f)
      roll += kBankRate * dt;
    else
      roll = qm::math::clamp(-bearing, 0.0f, kMaxBank);
  } else {
    if (std::fabs(roll + bearing) > 10.0f)
      roll -= kBankRate * dt;
    else
      roll = qm::math::clamp(-bearing, -kMaxBank, 0.0f);
  }
  // Needed for sharp turns: at a bearing of -90 the roll never comes within 10 degrees of the
  // wanted lean, so the ramp alone would carry it past 30.
  roll = qm::math::clamp(roll, -kMaxBank, kMaxBank);
  const qm::Quat heading = qm::Quat::euler(qm::Vec3(0.0f, tmpAngle.y, 0.0f));
  // The move follows the heading alone; the roll is only for show.
  moveVel = heading * qm::Vec3::forward() * (vitesseZ * dt);
  qm::Vec3 p = t.position() + moveVel;
  // The take-off climbs whatever the goal's height, about 1.8 m in all; the approach to that
  // height begins with the cruise.
  if (IdleStep == kTakeOff) {
    p.y += kTakeOffClimb * dt;
  } else if (!hauteurOK) {
    const float step = HauteurY * dt;
    // Snapping within one step stops the bird from bobbing around the goal's height. The height is
    // then left alone until a new goal clears hauteurOK.
    if (std::fabs(currentGoal.y - p.y) <= step) {
      p.y = currentGoal.y;
      hauteurOK = true;
    } else {
      p.y += currentGoal.y > p.y ? step : -step;
    }
  }
  // The roll is multiplied on the right, so the bird banks about its own forward axis.
  t.setPositionAndRotation(p, heading * qm::Quat::euler(qm::Vec3(0.0f, 0.0f, tmpAngle.z)));
}
