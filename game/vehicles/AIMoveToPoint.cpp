/*
 * Turns a world point into one set of vehicle inputs per call: go measures distance and bearing
 * through myParam2Point, derives throttle, steering and brake, and hands the distance back for the
 * caller's arrival test. Inputs are written only by go and Stop, so go has to be called again as
 * the car moves.
 */
#include "game/vehicles/AIMoveToPoint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"
#include "engine/physics/VehicleDrive.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(AIMoveToPoint, qm::Behaviour) {
  type.field("m_CarControl", &AIMoveToPoint::m_CarControl);
  type.field("aiGame", &AIMoveToPoint::aiGame);
  type.field("myParam2Point", &AIMoveToPoint::myParam2Point);
  type.field("FORCE_BREAK", &AIMoveToPoint::FORCE_BREAK);
  type.field("FORCE_TURN", &AIMoveToPoint::FORCE_TURN);
  type.field("throttle", &AIMoveToPoint::throttle);
  type.op("Stop", &AIMoveToPoint::Stop);
}

void AIMoveToPoint::awake() {
  if (!m_CarControl) m_CarControl = gameObject().getComponent<qm::VehicleDrive>();
  if (!aiGame) aiGame = &gameObject();
}

float AIMoveToPoint::go(const qm::Vec3& goal) {
  if (!aiGame) return 0.0f;
  const qm::Transform& car = aiGame->transform();
  myParam2Point.calculParam(car.position(), goal, car.eulerAngles().y);
  if (myParam2Point.distanceXZ > kThrottleDistance) throttle = 1.0f;
  // A bearing of 22.5 degrees gives 0.5; one of 90 gives 2, cut to FORCE_TURN.
  const float steering = qm::math::clamp(myParam2Point.angleXZ / kFullSteerAngle, -FORCE_TURN, FORCE_TURN);
  // The brake is added without lifting the throttle, so both can be on in a sharp turn.
  const float brake = std::fabs(myParam2Point.angleXZ) > kFullSteerAngle ? FORCE_BREAK : 0.0f;
  if (m_CarControl) m_CarControl->setInputs(throttle, steering, brake);
  return myParam2Point.distanceXZ;
}

void AIMoveToPoint::Stop() {
  throttle = 0.0f;
  const auto side = static_cast<float>(VelkorUtils::nbRandomSens());
  if (m_CarControl) m_CarControl->setInputs(0.0f, kStopInput * side, kStopInput);
}
