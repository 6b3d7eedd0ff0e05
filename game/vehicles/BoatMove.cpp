/*
 * Sails a boat by setting its pose each physics step, with no forces. fixedUpdate samples the
 * water through CheckHeight, turns the two points into a pitch and a height, and hands both to
 * moveGo, which steers towards vGoal, moves the boat and returns the distance that decides whether
 * the next group takes over. The sampling must come first, since pitch and height are read from
 * its points. The frame update only raises MAXSPEED, which scales moveGo's step.
 */
#include "game/vehicles/BoatMove.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "game/vehicles/AIChecks.h"

QM_COMPONENT(BoatMove, qm::Behaviour) {
  type.field("vGoal", &BoatMove::vGoal);
  type.field("firstCheck", &BoatMove::firstCheck);
  type.field("currentCheck", &BoatMove::currentCheck);
  type.field("isFinnish", &BoatMove::isFinnish);
  type.field("myParam2Point", &BoatMove::myParam2Point);
  type.field("myParam2Point2", &BoatMove::myParam2Point2);
  type.field("thisTransform", &BoatMove::thisTransform);
  type.field("thisR", &BoatMove::thisR);
  type.field("watterEffect", &BoatMove::watterEffect);
  type.field("heigthwaterT", &BoatMove::heigthwaterT);
  type.field("heigthwaterB", &BoatMove::heigthwaterB);
  type.field("maxSpeedAccelerato", &BoatMove::maxSpeedAccelerato);
  type.field("maximumoSpeed", &BoatMove::maximumoSpeed);
  type.field("accelSpeed", &BoatMove::accelSpeed);
  type.field("seted", &BoatMove::seted);
  type.field("layerMaskGun", &BoatMove::layerMaskGun);
  type.field("currentSpeedMove", &BoatMove::currentSpeedMove);
  type.field("currentSpeedTurn", &BoatMove::currentSpeedTurn);
  type.field("MAXSPEED", &BoatMove::MAXSPEED);
  type.field("MAXTURN", &BoatMove::MAXTURN);
  type.field("thisAudio", &BoatMove::thisAudio);
  type.op("ForceFinnish", &BoatMove::ForceFinnish);
}

namespace {
constexpr float kBoatDegToRad = 0.017453292f;
}

void BoatMove::awake() {
  thisTransform = &gameObject();
  thisR = gameObject().getComponent<qm::Body>();
  if (!thisAudio) thisAudio = gameObject().getComponentInChildren<qm::AudioSource>();
  currentCheck = firstCheck;
  if (firstCheck) vGoal = firstCheck->transform().position();
}

void BoatMove::start() {
  // A boat created by code gets its first group after creation.
  if (!currentCheck && firstCheck) {
    currentCheck = firstCheck;
    vGoal = firstCheck->transform().position();
  }
}

// The build-up may pass its limit for one frame: at 9.9 with a limit of 10 and 0.2 per frame it
// reaches 10.1, then is set back to 10 and seted ends the work.
void BoatMove::update() {
  if (!maxSpeedAccelerato || seted) return;
  if (MAXSPEED < maximumoSpeed) {
    MAXSPEED += qm::time().deltaTime * accelSpeed;
  } else {
    MAXSPEED = maximumoSpeed;
    seted = true;
  }
}

void BoatMove::ForceFinnish() {
  if (isFinnish) return;
  isFinnish = true;
  if (thisAudio) thisAudio->pitch = kStopPitch;
}

// The rays reach 30 m below the boat's origin (50 m long, from 20 m up). A miss keeps the point
// found by an earlier step, and the boat goes on following that.
void BoatMove::CheckHeight(const qm::Vec3& p, const qm::Vec3& forward) {
  const qm::Vec3 up = qm::Vec3::up();
  const qm::Vec3 down = qm::Vec3::down();
  qm::RaycastHit hit;
  if (qm::physics::raycast(p + up * kProbeLift + forward * kProbeAhead, down, hit, kProbeLength, layerMaskGun))
    heigthwaterT = hit.point;
  if (qm::physics::raycast(p + up * kProbeLift, down, hit, kProbeLength, layerMaskGun)) {
    heigthwaterB = hit.point;
    if (watterEffect) {
      qm::Transform& wake = watterEffect->transform();
      wake.setPosition(hit.point + up * 0.2f + forward * 2.0f);
      // Upright on the water, heading along the boat.
      const float yaw = transform().eulerAngles().y;
      // The yaw is applied first, about the vertical, and the tilt then lays the result on the
      // water's slope.
      wake.setRotation(qm::Quat::fromToRotation(up, hit.normal) * qm::Quat::euler(0.0f, yaw, 0.0f));
    }
  }
}

void BoatMove::fixedUpdate() {
  if (isFinnish) return;
  const float dt = qm::time().fixedDeltaTime;
  // At a 0.02 s step this is 0.08, so each value closes 8% of its gap; the clamp stops steps above
  // 0.25 s from overshooting.
  const float f = qm::math::clamp01(dt * kSettleRate);
  const qm::Vec3 p = thisR ? thisR->position() : transform().position();
  const qm::Quat q = thisR ? thisR->rotation() : transform().rotation();
  CheckHeight(p, q * qm::Vec3::forward());

  myParam2Point2.calculParam(heigthwaterB, heigthwaterT, 0.0f);
  const float pitchNow = q.eulerAngles().x;
  // deltaAngle goes the short way round: from 359 to 1 degree is +2, not -358.
  const float pitch = pitchNow + f * qm::math::deltaAngle(pitchNow, myParam2Point2.angleXY);
  const float height = p.y + (heigthwaterB.y + kAboveWater - p.y) * f;

  // The distance is the one before this step's move, and a new vGoal takes effect in the next
  // step.
  const float d = moveGo(pitch, height, dt, f);
  if (currentCheck && d < currentCheck->minDistanceOK) {
    if (!currentCheck->nextId) {
      ForceFinnish();
    } else {
      currentCheck = currentCheck->nextId;
      vGoal = currentCheck->transform().position();
    }
  }
}

float BoatMove::moveGo(float pitch, float height, float dt, float f) {
  const qm::Vec3 p = thisR ? thisR->position() : transform().position();
  const qm::Vec3 e = (thisR ? thisR->rotation() : transform().rotation()).eulerAngles();
  myParam2Point.calculParam(p, vGoal, e.y);
  // A bearing of 17.5 degrees asks for half steering, which at the default MAXTURN tends to 2.5
  // degrees per second.
  currentSpeedTurn =
      qm::math::lerp(currentSpeedTurn, qm::math::clamp(myParam2Point.angleXZ / kFullSteerAngle, -1.0f, 1.0f), f);
  const qm::Quat rotation = qm::Quat::euler(pitch, e.y + currentSpeedTurn * dt * MAXTURN, e.z);
  currentSpeedMove = qm::math::lerp(currentSpeedMove, 1.0f, f);
  const float step = currentSpeedMove * dt * MAXSPEED;
  // Travel follows the heading from before this step's turn; yaw 0 is +z and 90 is +x, hence sine
  // for x and cosine for z.
  const float yaw = e.y * kBoatDegToRad;
  const qm::Vec3 next(p.x + step * std::sin(yaw), height, p.z + step * std::cos(yaw));
  if (thisR) {
    thisR->moveRotation(rotation);
    thisR->movePosition(next);
  } else {
    transform().setPositionAndRotation(next, rotation);
  }
  return myParam2Point.distanceXZ;
}
