/*
 * Overwrites angle on every update, so a value from the scene data lasts only until then.
 */
#include "game/world/testangle.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(testangle, qm::Behaviour) {
  type.field("position1", &testangle::position1);
  type.field("position2", &testangle::position2);
  type.field("angle", &testangle::angle);
}

void testangle::update() { angle = qm::Vec3::angle(position1, position2); }
