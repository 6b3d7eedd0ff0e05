/*
 * Adds up a rotor angle frame by frame and writes it into one Euler angle of the mesh. The mesh
 * stands still until setOk() has found the flight model, and again while that model is crashing.
 */
#include "game/flight/HeliRotorController.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "game/flight/HelicopterController.h"

QM_COMPONENT(HeliRotorController, qm::Behaviour) {
  type.field("CoefPale4", &HeliRotorController::CoefPale4);
  type.field("RotateAxis", &HeliRotorController::RotateAxis);
  type.field("RotarSpeed", &HeliRotorController::_rotarSpeed);
  type.field("myHeli", &HeliRotorController::myHeli);
  type.field("rotateDegree", &HeliRotorController::rotateDegree);
  type.field("OriginalRotate", &HeliRotorController::OriginalRotate);
  type.op("setOk", &HeliRotorController::setOk);
}

void HeliRotorController::RotarSpeed(float degreesPerSecond) {
  _rotarSpeed = qm::math::clamp(degreesPerSecond, 0.0f, kMaxRotarSpeed);
}

void HeliRotorController::setOk() {
  qm::GameObject* player = qm::find("Player");
  myHeli = player ? player->getComponent<HelicopterController>() : nullptr;
}

void HeliRotorController::onEnable() {
  OriginalRotate = transform().localEulerAngles();
  // Only a Y rotor starts from the mesh's own angle; X and Z rotors go on from the stored
  // rotateDegree.
  if (RotateAxis == Y) rotateDegree = OriginalRotate.y;
}

void HeliRotorController::update() {
  if (!myHeli || myHeli->IsCrashing) return;
  rotateDegree += _rotarSpeed * qm::time().deltaTime * CoefPale4;
  // One subtraction is enough while a frame adds less than a full turn: 3000 degrees per second at
  // factor 1 reaches 360 only in a frame of 0.12 s.
  if (rotateDegree > 360.0f) rotateDegree -= 360.0f;
  // Starting from the stored angles each frame keeps the other two axes from drifting.
  qm::Vec3 e = OriginalRotate;
  if (RotateAxis == X)
    e.x = rotateDegree;
  else if (RotateAxis == Y)
    e.y = rotateDegree;
  else if (RotateAxis == Z)
    e.z = rotateDegree;
  transform().setLocalEulerAngles(e);
}
