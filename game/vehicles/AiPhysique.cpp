/*
 * Integrates the AI helicopter's motion from stored accelerations. FixedUpdateMe turns the climb,
 * forward and strafe speeds into a world velocity for the body, while UpdateMe turns the object
 * about the vertical and eases the visible model towards its tilt and bank goals. A U-turn
 * replaces the normal turn rate until it ends, then hands back a leftover spin. Since the velocity
 * is rebuilt from the current heading at each physics step, the flight path swings round with the
 * nose.
 */
#include "game/vehicles/AiPhysique.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"

QM_COMPONENT(AiPhysique, qm::Behaviour) {
  type.field("ratioSpeed", &AiPhysique::ratioSpeed);
  type.field("MAXPSEED_ALTITUDE", &AiPhysique::MAXPSEED_ALTITUDE);
  type.field("MAXPSEED_ROTATION", &AiPhysique::MAXPSEED_ROTATION);
  type.field("MAXPSEED_TRANSLATION", &AiPhysique::MAXPSEED_TRANSLATION);
  type.field("MAXPSEED_STRAFE", &AiPhysique::MAXPSEED_STRAFE);
  type.field("ATTENUATION_TRANSLATION", &AiPhysique::ATTENUATION_TRANSLATION);
  type.field("ATTENUATION_ALTITUDE", &AiPhysique::ATTENUATION_ALTITUDE);
  type.field("ATTENUATION_ROTATION", &AiPhysique::ATTENUATION_ROTATION);
  type.field("ACCELERATION_TRANSLATION", &AiPhysique::ACCELERATION_TRANSLATION);
  type.field("ACCELERATION_ALTITUDE", &AiPhysique::ACCELERATION_ALTITUDE);
  type.field("ACCELERATION_ROTATION", &AiPhysique::ACCELERATION_ROTATION);
  type.field("MAX_ROTATION_Z", &AiPhysique::MAX_ROTATION_Z);
  type.field("MAX_ROTATION_Y", &AiPhysique::MAX_ROTATION_Y);
  type.field("MAX_ACCROTATION_HELIZ", &AiPhysique::MAX_ACCROTATION_HELIZ);
  type.field("MAX_ACCROTATION_HELIY", &AiPhysique::MAX_ACCROTATION_HELIY);
  type.field("forceX", &AiPhysique::forceX);
  type.field("forceY", &AiPhysique::forceY);
  type.field("forceZ", &AiPhysique::forceZ);
  type.field("forceXZ", &AiPhysique::forceXZ);
  type.field("vitesseX", &AiPhysique::vitesseX);
  type.field("vitesseY", &AiPhysique::vitesseY);
  type.field("vitesseZ", &AiPhysique::vitesseZ);
  type.field("vitesseXZ", &AiPhysique::vitesseXZ);
  type.field("moveVel", &AiPhysique::moveVel);
  type.field("modelHeli", &AiPhysique::modelHeli);
  type.field("makeDemiTour", &AiPhysique::makeDemiTour);
  type.field("demiTourCount", &AiPhysique::demiTourCount);
  type.field("demiTourOnce", &AiPhysique::demiTourOnce);
  type.field("lastposition", &AiPhysique::lastposition);
  type.field("rotHeliZ", &AiPhysique::rotHeliZ);
  type.field("rotHeliY", &AiPhysique::rotHeliY);
  type.field("goalRotHeliZ", &AiPhysique::goalRotHeliZ);
  type.field("goalRotHeliY", &AiPhysique::goalRotHeliY);
}

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kDemiTourRate = 114.0f;   // U-turn progress per second
constexpr float kDemiTourEnd = 165.0f;    // progress at which the U-turn hands over to the turn rate
constexpr float kDemiTourLevel = 100.0f;  // progress past which the model levels its bank
constexpr float kDemiTourSpin = 30.0f;    // degrees/s of turn left when the U-turn ends

// The model's tilt or bank one frame on: a fraction of the gap (60/40 per second), at most the rate limit, and only
// while the angle is still inside its largest value on the side it moves to.
float attitudeStep(float current, float goal, float rate, float largest, float dt) {
  const float gap = goal - current;
  // Only moves further outward are refused, so an angle at its limit can still come back. The test
  // precedes the move, so one step may end slightly past the limit.
  if (gap > 0.0f && current >= largest) return current;
  if (gap < 0.0f && current <= -largest) return current;
  // With a gap of 10 degrees and a 0.02 s frame the move is 10 * 0.02 * 1.5 = 0.3 degrees, unless
  // rate * dt is smaller.
  const float move = std::min(std::fabs(gap) * dt * 60.0f / 40.0f, rate * dt);
  return current + (gap > 0.0f ? move : -move);
}

}  // namespace

void AiPhysique::awake() {
  body_ = gameObject().getComponent<qm::Body>();
  // A model below this object wins over one of the same name elsewhere in the scene.
  if (!modelHeli)
    if (qm::Transform* m = transform().find("AIModele")) modelHeli = &m->gameObject();
  if (!modelHeli) modelHeli = world().find("AIModele");
}

void AiPhysique::start() {
  // The limits are scaled in place, so this must run once: a second pass would compound the
  // factors. A setForce call made earlier would use the unscaled accelerations.
  MAXPSEED_ALTITUDE *= ratioSpeed;
  MAXPSEED_ROTATION *= ratioSpeed;
  MAXPSEED_TRANSLATION *= 1.02f * ratioSpeed;
  MAXPSEED_STRAFE *= ratioSpeed;
  ACCELERATION_ROTATION *= 0.9f;
  ACCELERATION_TRANSLATION *= 0.9f;
  ACCELERATION_ALTITUDE *= 0.7f;
}

// Each call replaces the axis's acceleration, which then acts until the next call. Forward and
// strafe share one acceleration setting; other axis numbers are ignored.
void AiPhysique::setForce(int xyz, float force) {
  switch (xyz) {
    case 1: forceX = ACCELERATION_ROTATION * force; break;
    case 2: forceY = ACCELERATION_ALTITUDE * force; break;
    case 3: forceZ = ACCELERATION_TRANSLATION * force; break;
    case 4: forceXZ = ACCELERATION_TRANSLATION * force; break;
    default: break;
  }
}

void AiPhysique::fctMakeDemiTour(int i) {
  if (makeDemiTour != 0 || i == 0) return;
  makeDemiTour = i > 0 ? 1 : -1;
  // Leans the model into the turn. AiMove keeps its own bank commands away while makeDemiTour is
  // non-zero, so this goal holds until UpdateMe levels it.
  goalRotHeliY = 30.0f * static_cast<float>(makeDemiTour);
  demiTourCount = 0.0f;
}

float AiPhysique::accelerate(float speed, float force, float cap, float decay, float dt) {
  // The decay comes after the cap, and works even under power: from rest, force 5 and decay 2 over
  // 0.02 s give 0.1 - 0.04 = 0.06. A force no larger than the decay never gets the helicopter
  // moving.
  const float v = std::clamp(speed + dt * force, -cap, cap);
  return qm::math::moveTowards(v, 0.0f, decay * dt);
}

void AiPhysique::FixedUpdateMe() {
  const float dt = qm::time().fixedDeltaTime;
  vitesseY = accelerate(vitesseY, forceY, MAXPSEED_ALTITUDE, ATTENUATION_ALTITUDE, dt);
  vitesseZ = accelerate(vitesseZ, forceZ, MAXPSEED_TRANSLATION, ATTENUATION_TRANSLATION, dt);
  vitesseXZ = accelerate(vitesseXZ, forceXZ, MAXPSEED_STRAFE, ATTENUATION_TRANSLATION, dt);
  const float y = transform().eulerAngles().y * kDegToRad;
  const float s = std::sin(y), c = std::cos(y);
  // Rotates forward and strafe speed by the heading. At 90 degrees s is 1 and c is 0, so forward
  // speed goes to +x and strafe to -z.
  moveVel = qm::Vec3(vitesseZ * s + vitesseXZ * c, vitesseY, vitesseZ * c - vitesseXZ * s);
  if (body_ && !body_->isKinematic()) body_->setVelocity(moveVel);
}

void AiPhysique::UpdateMe() {
  const float dt = qm::time().deltaTime;
  if (makeDemiTour != 0) {
    const auto direction = static_cast<float>(makeDemiTour);
    // The first frame of a U-turn clears the angle already applied, or the difference taken below
    // would start from the previous turn's end.
    if (demiTourOnce == 0) {
      demiTourOnce = 1;
      lastposition = 0.0f;
    }
    demiTourCount += dt * kDemiTourRate;
    // Reached after about 165 / 114 = 1.45 s. The curve below then stands near 177 degrees, and
    // the spin left in vitesseX carries the turn on while it decays. Clearing forceX keeps an old
    // turn command from adding to it.
    if (demiTourCount >= kDemiTourEnd) {
      forceX = 0.0f;
      vitesseX = kDemiTourSpin * direction;
      makeDemiTour = 0;
      demiTourOnce = 0;
    } else if (demiTourCount > kDemiTourLevel) {
      goalRotHeliY = 0.0f;
    }
    // A half cosine from 0 to 180 degrees: the turn starts and ends gently.
    const float b = (std::cos((demiTourCount - 180.0f) * kDegToRad) + 1.0f) * 90.0f * direction;
    // The curve gives the total angle since the start, so only the part gained this frame is
    // applied.
    transform().rotate(qm::Vec3::up(), b - lastposition, qm::Space::World);
    lastposition = b;
  } else {
    vitesseX = accelerate(vitesseX, forceX, MAXPSEED_ROTATION, ATTENUATION_ROTATION, dt);
    transform().rotate(qm::Vec3::up(), dt * vitesseX, qm::Space::World);
  }
  rotHeliZ = attitudeStep(rotHeliZ, goalRotHeliZ, MAX_ACCROTATION_HELIZ, MAX_ROTATION_Z, dt);
  rotHeliY = attitudeStep(rotHeliY, goalRotHeliY, MAX_ACCROTATION_HELIY, MAX_ROTATION_Y, dt);
  if (modelHeli) {
    qm::Transform& m = modelHeli->transform();
    // The bank goes into the z angle with its sign flipped and the tilt into x; the model's own y
    // angle is kept.
    m.setEulerAngles(qm::Vec3(rotHeliZ, m.eulerAngles().y, -rotHeliY));
  }
}
