/*
 * Scales the turn by frame time, so the default speed gives one turn in 6 seconds at any frame
 * rate; a negative speed turns it backwards.
 */
#include "game/world/RotationWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(RotationWheel, qm::Behaviour) {
  type.field("direction", &RotationWheel::direction);
  type.field("speed", &RotationWheel::speed);
}

void RotationWheel::update() { transform().rotate(direction, speed * qm::time().deltaTime, qm::Space::Self); }
