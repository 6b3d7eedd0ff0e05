/*
 * Swings the local yaw and writes local x and z back as they were read.
 */
#include "game/world/SinRotate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(SinRotate, qm::Behaviour) {
  type.field("HzX", &SinRotate::HzX);
  type.field("DistX", &SinRotate::DistX);
  type.field("timeX", &SinRotate::timeX);
  type.field("Init", &SinRotate::Init);
}

void SinRotate::start() { Init = transform().eulerAngles().y; }

void SinRotate::update() {
  timeX += qm::time().deltaTime * HzX;
  // Subtracting a full turn keeps the overshoot, so the swing does not jump: 6.30 becomes about
  // 0.017.
  if (timeX > kTwoPi) timeX -= kTwoPi;
  const qm::Vec3 e = transform().localEulerAngles();
  transform().setLocalEulerAngles({e.x, Init + DistX * std::sin(timeX), e.z});
}
