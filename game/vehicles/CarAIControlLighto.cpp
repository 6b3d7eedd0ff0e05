#include "game/vehicles/CarAIControlLighto.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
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

void CarAIControlLighto::SetTarget(qm::Transform* newTarget) {
  SetTarget(newTarget ? &newTarget->gameObject() : nullptr);
}

void CarAIControlLighto::SetTarget(qm::GameObject* newTarget) {
  target = newTarget;
  driving = true;
}

void CarAIControlLighto::awake() {}
void CarAIControlLighto::fixedUpdate() {}
