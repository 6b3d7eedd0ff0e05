/*
 * Copies the collider's world pose to the visible wheel each frame, with no state carried between
 * frames.
 */
#include "game/vehicles/WheelModelFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"

QM_COMPONENT(WheelModelFollow, qm::Behaviour) {
  type.field("wheelModel", &WheelModelFollow::wheelModel);
  type.field("wheelCollider", &WheelModelFollow::wheelCollider);
}

void WheelModelFollow::awake() {
  // A collider set in the data is kept; update stays idle while there is none.
  if (!wheelCollider) wheelCollider = gameObject().getComponent<qm::WheelCollider>();
}

void WheelModelFollow::update() {
  if (!wheelModel || !wheelCollider) return;
  const qm::Pose pose = wheelCollider->worldPose();
  wheelModel->transform().setPositionAndRotation(pose.position, pose.rotation);
}
