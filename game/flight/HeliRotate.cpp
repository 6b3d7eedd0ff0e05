/*
 * Turns an object about the axis its subclass names, at a speed set outright or from a power
 * value.
 */
#include "game/flight/HeliRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(HeliRotate, qm::Behaviour) {
  type.field("rotationSpeedInit", &HeliRotate::rotationSpeedInit);
  type.field("rotationSpeed", &HeliRotate::rotationSpeed);
  type.field("thisTransform", &HeliRotate::thisTransform);
  type.op("setSpeed", &HeliRotate::setSpeed);
  type.op("setSpeedAbs", &HeliRotate::setSpeedAbs);
}

// Measured from the initial speed, not the current one, so repeated calls do not add up: 0.5 with
// a gain of 200 and a base of 400 gives 500.
void HeliRotate::setSpeed(float one) { rotationSpeed = one * gain() + rotationSpeedInit; }

void HeliRotate::setSpeedAbs(float v) { rotationSpeed = v; }

void HeliRotate::start() {
  thisTransform = &gameObject();
  // Replaces a speed set before the first activation.
  rotationSpeed = rotationSpeedInit;
}

void HeliRotate::update() { transform().rotate(axis(), rotationSpeed * qm::time().deltaTime, qm::Space::Self); }
