#include "game/vehicles/CarControllerLighto.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "game/vehicles/WheelLighto.h"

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

qm::Body* CarControllerLighto::body() const { return gameObject().getComponent<qm::Body>(); }

void CarControllerLighto::awake() {}
void CarControllerLighto::onEnable() {}
void CarControllerLighto::update() {}
void CarControllerLighto::Move(float, float) {}
