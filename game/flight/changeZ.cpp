/*
 * Overwrites the local z once at start, so later moves are left alone.
 */
#include "game/flight/changeZ.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(changeZ, qm::Behaviour) {}

void changeZ::start() {
  qm::Vec3 p = transform().localPosition();
  p.z = kLocalZ;
  transform().setLocalPosition(p);
}
