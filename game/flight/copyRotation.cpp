/*
 * Copies another object's world rotation every frame; without a source the rotation stays.
 */
#include "game/flight/copyRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(copyRotation, qm::Behaviour) { type.field("tr", &copyRotation::tr); }

void copyRotation::update() {
  if (tr) transform().setRotation(tr->transform().rotation());
}
