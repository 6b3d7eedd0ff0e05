/*
 * Turns its object a little every frame at the current speed; both setters overwrite that speed,
 * so the last call wins.
 */
#include "game/flight/RotationModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(RotationModel, qm::Behaviour) {
  type.field("direction", &RotationModel::direction);
  type.field("speed", &RotationModel::speed);
  type.field("initSpeed", &RotationModel::initSpeed);
  type.field("thisTransform", &RotationModel::thisTransform);
  type.op("setSpeed", &RotationModel::setSpeed);
  type.op("setSpeedAbs", &RotationModel::setSpeedAbs);
}

// The offset is from initSpeed, not the current speed, so repeated calls do not add up: -300 gives
// 500 with the default 800.
void RotationModel::setSpeed(float s) { speed = initSpeed + s; }

void RotationModel::setSpeedAbs(float v) { speed = v; }

void RotationModel::awake() { thisTransform = &gameObject(); }

void RotationModel::update() { transform().rotate(direction, speed * qm::time().deltaTime, qm::Space::Self); }
