/*
 * Turns the object by rotation alone; start overwrites both fields, so a later change of speed
 * must go into rotation. A 0.02 s frame turns it 10 degrees.
 */
#include "game/world/RotateY.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(RotateY, qm::Behaviour) {
  type.field("rotationSpeedInit", &RotateY::rotationSpeedInit);
  type.field("rotation", &RotateY::rotation);
}

void RotateY::start() {
  rotationSpeedInit = 500.0f;
  rotation = {0.0f, rotationSpeedInit, 0.0f};
}

void RotateY::update() { transform().rotate(rotation * qm::time().deltaTime, qm::Space::Self); }
