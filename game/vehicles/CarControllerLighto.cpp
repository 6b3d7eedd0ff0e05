/*
 * Drives a wheeled car from one steering and one accelerate/brake command per call of Move. awake
 * gathers the wheels and derives the gear boundaries and speed limits that Move relies on. Move
 * reads the command, measures the speed, picks the gear, sets each wheel's steering, torque and
 * brake, then applies down force and steadies the car in the air. The wheel averages close a loop
 * between calls: the gearbox uses those left by the previous call before the wheel pass builds new
 * ones, so these steps can't be swapped freely.
 */
#include "game/vehicles/CarControllerLighto.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/CarDriveRules.h"
#include "game/vehicles/WheelLighto.h"

namespace {

// Share of top speed below which the car counts as standing.
constexpr float kStandingShare = 0.05f;

}  // namespace

QM_STRUCT(CarControllerLightoAdvanced) {
  using A = CarControllerLightoAdvanced;
  type.field("burnoutSlipEffect", &A::burnoutSlipEffect);
  type.field("burnoutTendency", &A::burnoutTendency);
  type.field("spinoutSlipEffect", &A::spinoutSlipEffect);
  type.field("sideSlideEffect", &A::sideSlideEffect);
  type.field("downForce", &A::downForce);
  type.field("numGears", &A::numGears);
  type.field("gearDistributionBias", &A::gearDistributionBias);
  type.field("steeringCorrection", &A::steeringCorrection);
  type.field("oppositeLockSteeringCorrection", &A::oppositeLockSteeringCorrection);
  type.field("reversingSpeedFactor", &A::reversingSpeedFactor);
  type.field("skidGearLockFactor", &A::skidGearLockFactor);
  type.field("accelChangeSmoothing", &A::accelChangeSmoothing);
  type.field("gearFactorSmoothing", &A::gearFactorSmoothing);
  type.field("revRangeBoundary", &A::revRangeBoundary);
}

QM_COMPONENT(CarControllerLighto, qm::Behaviour) {
  using C = CarControllerLighto;
  type.field("maxSteerAngle", &C::maxSteerAngle);
  type.field("steeringResponseSpeed", &C::steeringResponseSpeed);
  type.field("maxSpeedSteerAngle", &C::maxSpeedSteerAngle);
  type.field("maxSpeedSteerResponse", &C::maxSpeedSteerResponse);
  type.field("maxSpeed", &C::maxSpeed);
  type.field("maxTorque", &C::maxTorque);
  type.field("minTorque", &C::minTorque);
  type.field("brakePower", &C::brakePower);
  type.field("adjustCentreOfMass", &C::adjustCentreOfMass);
  type.field("advanced", &C::advanced);
  type.field("preserveDirectionWhileInAir", &C::preserveDirectionWhileInAir);
  type.field("gearDistribution", &C::gearDistribution);
  type.field("wheels", &C::wheels);
  type.field("smallSpeed", &C::smallSpeed);
  type.field("maxReversingSpeed", &C::maxReversingSpeed);
  type.field("immobilized", &C::immobilized);
  type.field("anyOnGround", &C::anyOnGround);
  type.field("curvedSpeedFactor", &C::curvedSpeedFactor);
  type.field("reversing", &C::reversing);
  type.field("targetAccelInput", &C::targetAccelInput);
  type.op("Immobilize", &C::Immobilize);
  type.op("Reset", &C::Reset);
}

// Looks the body up on every call, so the result may be null and callers test it.
qm::Body* CarControllerLighto::body() const { return gameObject().getComponent<qm::Body>(); }

void CarControllerLighto::awake() {
  wheels.clear();
  for (WheelLighto* w : gameObject().getComponentsInChildren<WheelLighto>(true)) wheels.emplace_back(w);
  // This must come before the boundaries are built, as Move reads an entry for the current gear
  // and the one after it.
  if (advanced.numGears < 1) {
    qm::log::warning("CarControllerLighto on \"" + gameObject().name() + "\": numGears " +
                     std::to_string(advanced.numGears) + " is below 1; the car has one gear");
    advanced.numGears = 1;
  }
  gearDistribution = cardrive::gearBoundaries(advanced.numGears, advanced.gearDistributionBias);
  // Both limits are fixed here, for example 3 m/s for a maxSpeed of 60. Changing maxSpeed later
  // alters Move's forward range but not these two.
  smallSpeed = maxSpeed * kStandingShare;
  maxReversingSpeed = maxSpeed * advanced.reversingSpeedFactor;
}

void CarControllerLighto::onEnable() {
  if (qm::Body* b = body()) b->setCenterOfMass(qm::Vec3(0.0f, adjustCentreOfMass, 0.0f));
}

// Meant to be called once per step: throttle, steering angle and gear factor each advance by a
// share of dt per call, so a second call would move them twice. Without a body nothing changes,
// not even the reported state.
void CarControllerLighto::Move(float steerInput, float accelBrakeInput) {
  qm::Body* rb = body();
  if (!rb) return;
  const float dt = qm::time().deltaTime;
  const qm::Transform& self = transform();

  // 1. The command against the rolling direction (the speed of the last step).
  const cardrive::CommandReading command =
      cardrive::readCommand(immobilized ? 0.0f : accelBrakeInput, currentSpeed_, smallSpeed);
  reversing = command.reversing;
  targetAccelInput = command.targetAccel;
  brakeInput_ = command.brake;
  // The throttle ramps instead of jumping, by at most dt × accelChangeSmoothing per call, while
  // the brake above takes effect at once.
  accelInput_ = qm::math::moveTowards(accelInput_, command.accel, dt * advanced.accelChangeSmoothing);

  // 2. Speed.
  currentSpeed_ = self.inverseTransformDirection(rb->velocity()).z;
  // The share is taken of the limit for the current direction, so 30 m/s forwards with a maxSpeed
  // of 60 gives 0.5. It needs the reversing flag set above.
  speedFactor_ = qm::math::inverseLerp(0.0f, reversing ? maxReversingSpeed : maxSpeed, std::fabs(currentSpeed_));
  // Zero in reverse means that steering gets its zero-speed factor and the down force vanishes.
  curvedSpeedFactor = reversing ? 0.0f : cardrive::curveFactor(speedFactor_);

  // 3-4. Gearbox.
  if (!reversing)
    gearNum_ = cardrive::shiftGear(gearNum_, speedFactor_, gearDistribution, avgSkid_, advanced.skidGearLockFactor);
  const std::size_t g = static_cast<std::size_t>(gearNum_);
  // Places the wheels' revolutions within the current gear's band: with boundaries 0.2 and 0.6, a
  // factor of 0.5 gives 0.75. The magnitude is used so that wheels turning backwards count too.
  const float gearTarget =
      qm::math::inverseLerp(gearDistribution[g], gearDistribution[g + 1], std::fabs(avgPowerWheelRpmFactor_));
  gearFactor_ = qm::math::lerp(gearFactor_, gearTarget, dt * advanced.gearFactorSmoothing);

  // 5. Wheels.
  const cardrive::SteeringSettings steering{
      maxSteerAngle,         steeringResponseSpeed,       maxSpeedSteerAngle,
      maxSpeedSteerResponse, advanced.steeringCorrection, advanced.oppositeLockSteeringCorrection};
  // Cleared only now, after the gearbox has used the old values; the loop sums into them and the
  // divisions below make them averages.
  avgPowerWheelRpmFactor_ = 0.0f;
  avgSkid_ = 0.0f;
  anyOnGround = false;
  int powered = 0, count = 0;
  for (const qm::Ref<WheelLighto>& ref : wheels) {
    WheelLighto* wheel = ref.get();
    if (!wheel) continue;
    ++count;
    qm::WheelCollider* collider = wheel->wheelCollider.get();
    if (wheel->steerable) {
      const float target = cardrive::steerTargetAngle(steering, curvedSpeedFactor, steerInput);
      const float response = cardrive::steerResponse(steering, curvedSpeedFactor, steerInput, currentSteerAngle_);
      currentSteerAngle_ = qm::math::moveTowards(currentSteerAngle_, target, response * dt);
      if (collider) collider->setSteerAngle(currentSteerAngle_);
    }
    avgSkid_ += wheel->SkidFactor;
    if (wheel->powered) {
      if (collider)
        collider->setMotorTorque(
            cardrive::motorTorque(maxTorque, minTorque, speedFactor_, curvedSpeedFactor, reversing, accelInput_));
      // The test avoids dividing by zero; a powered wheel without a MaxRpm adds nothing but still
      // counts in the average.
      if (wheel->MaxRpm > 0.0f) avgPowerWheelRpmFactor_ += wheel->Rpm / wheel->MaxRpm;
      ++powered;
    }
    if (collider) collider->setBrakeTorque(brakePower * brakeInput_);
    if (wheel->OnGround) anyOnGround = true;
  }
  // Powered wheels at 0.5 and 0.7 of their top revolutions average 0.6. With no powered wheel the
  // factor stays 0.
  if (powered > 0) avgPowerWheelRpmFactor_ /= static_cast<float>(powered);
  if (count > 0) avgSkid_ /= static_cast<float>(count);

  // 6. Down force grows with speed, so that a fast car keeps its grip over crests.
  if (anyOnGround) rb->addForce(-self.up() * (curvedSpeedFactor * advanced.downForce));

  // 7. Revolutions.
  revsFactor_ = cardrive::revsFactor(gearNum_, advanced.numGears, gearFactor_, advanced.revRangeBoundary);

  // 8. In the air the car turns its nose along its course and stops tumbling, so that it lands on its wheels.
  const qm::Vec3 v = rb->velocity();
  // The speed test also keeps lookRotation from being given a velocity too short to have a clear
  // direction.
  if (!anyOnGround && preserveDirectionWhileInAir && v.length() > smallSpeed) {
    const qm::Quat along = qm::Quat::lookRotation(v, self.up());
    // At a dt of 0.02 the nose closes 2% of the angle per call, 0.2 of 10 degrees, and the spin
    // keeps 98%; the clamp below stops a long step from reversing the spin.
    rb->moveRotation(qm::Quat::slerp(self.rotation(), along, dt));
    rb->setAngularVelocity(rb->angularVelocity() * (1.0f - qm::math::clamp01(dt)));
  }
}
