/*
 * Turns a target's placement into one steering and one throttle command per physics step.
 * fixedUpdate reads the car's motion, lets the chosen caution rule lower the desired speed, shifts
 * the aim point sideways with noise, and passes the results through the carai functions to the
 * controller's Move. SetTarget and the arrival test share the driving flag, which together with
 * target decides between driving and braking to rest.
 */
#include "game/vehicles/CarAIControlLighto.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"
#include "engine/physics/Body.h"
#include "game/vehicles/CarAIRules.h"
#include "game/vehicles/CarControllerLighto.h"

QM_COMPONENT(CarAIControlLighto, qm::Behaviour) {
  using A = CarAIControlLighto;
  type.field("cautiousSpeedFactor", &A::cautiousSpeedFactor);
  type.field("cautiousMaxAngle", &A::cautiousMaxAngle);
  type.field("cautiousMaxDistance", &A::cautiousMaxDistance);
  type.field("cautiousAngularVelocityFactor", &A::cautiousAngularVelocityFactor);
  type.field("steerSensitivity", &A::steerSensitivity);
  type.field("accelSensitivity", &A::accelSensitivity);
  type.field("brakeSensitivity", &A::brakeSensitivity);
  type.field("lateralWanderDistance", &A::lateralWanderDistance);
  type.field("lateralWanderSpeed", &A::lateralWanderSpeed);
  type.field("accelWanderAmount", &A::accelWanderAmount);
  type.field("accelWanderSpeed", &A::accelWanderSpeed);
  type.field("brakeCondition", &A::brakeCondition);
  type.field("driving", &A::driving);
  type.field("target", &A::target);
  type.field("stopWhenTargetReached", &A::stopWhenTargetReached);
  type.field("reachTargetThreshold", &A::reachTargetThreshold);
  type.field("randomPerlin", &A::randomPerlin);
  type.field("carController", &A::carController);
}

namespace {

// The largest float below 1.
constexpr float kAiRandomBelowOne = 0.99999994f;

}  // namespace

void CarAIControlLighto::SetTarget(qm::Transform* newTarget) {
  SetTarget(newTarget ? &newTarget->gameObject() : nullptr);
}

// Sets driving even for null; the car still brakes then, because fixedUpdate tests the target as
// well.
void CarAIControlLighto::SetTarget(qm::GameObject* newTarget) {
  target = newTarget;
  driving = true;
}

void CarAIControlLighto::awake() {
  carController = gameObject().getComponent<CarControllerLighto>();
  // value() may return exactly 1; the offset stays below 100.
  randomPerlin = std::min(qm::Random::value(), kAiRandomBelowOne) * 100.0f;
}

void CarAIControlLighto::fixedUpdate() {
  CarControllerLighto* car = carController.get();
  if (!car) return;
  if (!target || !driving) {
    // Move is called here too, since returning without it would leave the wheels with the torques
    // of the last driven step.
    car->Move(0.0f, carai::idleCommand(car->CurrentSpeed()));
    return;
  }
  const qm::Body* body = car->body();
  const qm::Transform& self = transform();
  const qm::Transform& goal = target->transform();
  const qm::Vec3 velocity = body ? body->velocity() : qm::Vec3();
  const float turnRate = body ? body->angularVelocity().length() : 0.0f;
  // A slow car's velocity says little about where it is heading, so up to a tenth of top speed the
  // nose direction stands in: with a maxSpeed of 60 that is up to 6 m/s.
  const qm::Vec3 course = velocity.length() > car->maxSpeed * 0.1f ? velocity : self.forward();

  const carai::CautionSettings caution{cautiousMaxAngle, cautiousMaxDistance, cautiousAngularVelocityFactor};
  float need = 0.0f;
  // A stored number that matches no case leaves the need at 0, so the car aims for full speed as
  // with NeverBrake.
  switch (condition()) {
    case BrakeCondition::TargetDistance:
      need = carai::cautionByDistance(caution, qm::Vec3::distance(goal.position(), self.position()), turnRate);
      break;
    case BrakeCondition::TargetDirectionDifference:
      need = carai::cautionByDirection(caution, course, goal.forward(), turnRate);
      break;
    case BrakeCondition::NeverBrake: break;
  }
  const float desired = carai::desiredSpeed(car->maxSpeed, cautiousSpeedFactor, need);

  const float now = static_cast<float>(qm::time().time);
  // Noise of about 0 to 1 becomes -1 to 1: a sample of 0.75 gives 0.5, which at the default 3 m
  // puts the aim point 1.5 m to the target's right.
  const float lateral = qm::math::perlinNoise(now * lateralWanderSpeed, randomPerlin) * 2.0f - 1.0f;
  const qm::Vec3 aim = goal.position() + goal.right() * (lateral * lateralWanderDistance);
  const float accel =
      carai::throttleCommand(desired, car->CurrentSpeed(), accelSensitivity, brakeSensitivity, accelWanderAmount,
                             qm::math::perlinNoise(now * accelWanderSpeed, randomPerlin));
  const qm::Vec3 local = self.inverseTransformPoint(aim);
  const float steer = carai::steerCommand(local, steerSensitivity, car->CurrentSpeed());
  car->Move(steer, accel);
  // Arrival is measured to the shifted aim point, not to the target itself. This step's command
  // has already gone out, so braking begins in the next one.
  if (stopWhenTargetReached && local.length() < reachTargetThreshold) driving = false;
}
