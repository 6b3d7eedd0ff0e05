#include "game/vehicles/WheelLighto.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/vehicles/CarControllerLighto.h"

QM_COMPONENT(WheelLighto, qm::Behaviour) {
  using W = WheelLighto;
  type.field("disabledFix", &W::disabledFix);
  type.field("wheelModel", &W::wheelModel);
  type.field("steerable", &W::steerable);
  type.field("powered", &W::powered);
  type.field("slideThreshold", &W::slideThreshold);
  type.field("sidewaysStiffness", &W::sidewaysStiffness);
  type.field("forwardStiffness", &W::forwardStiffness);
  type.field("sideSlideFactor", &W::sideSlideFactor);
  type.field("sideSlideFactorTarget", &W::sideSlideFactorTarget);
  type.field("spinoutFactor", &W::spinoutFactor);
  type.field("spinoutFactorTarget", &W::spinoutFactorTarget);
  type.field("accelAmount", &W::accelAmount);
  type.field("burnoutFactor", &W::burnoutFactor);
  type.field("burnoutGrip", &W::burnoutGrip);
  type.field("spinoutGrip", &W::spinoutGrip);
  type.field("sideSlideGrip", &W::sideSlideGrip);
  type.field("minGrip", &W::minGrip);
  type.field("springCompression", &W::springCompression);
  type.field("springCompressionGripModifier", &W::springCompressionGripModifier);
  type.field("burnoutRpm", &W::burnoutRpm);
  type.field("skidFactorTarget", &W::skidFactorTarget);
  type.field("relativeVelocity", &W::relativeVelocity);
  type.field("Rpm", &W::Rpm);
  type.field("MaxRpm", &W::MaxRpm);
  type.field("SkidFactor", &W::SkidFactor);
  type.field("OnGround", &W::OnGround);
  type.field("suspensionSpringPos", &W::suspensionSpringPos);
  type.field("car", &W::car);
}

void WheelLighto::awake() {}
void WheelLighto::fixedUpdate() {}
