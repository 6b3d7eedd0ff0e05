/*
 * Eases the object's rotation towards the target's angles plus an offset, and holds still without
 * a target.
 */
#include "game/flight/testcam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"

QM_COMPONENT(testcam, qm::Behaviour) {
  type.field("target", &testcam::target);
  type.field("rotateView", &testcam::rotateView);
  type.field("smooth", &testcam::smooth);
}

void testcam::fixedUpdate() {
  if (!target) return;
  const qm::Quat wanted = qm::Quat::euler(target->transform().eulerAngles() + rotateView);
  // A 0.02 s step with smooth 5 gives a share of 0.1.
  transform().setRotation(qm::Quat::lerp(transform().rotation(), wanted, qm::time().deltaTime * smooth));
}
