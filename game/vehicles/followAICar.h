#pragma once
// Makes one computer-driven car chase another: each frame the follower's driver aims at the followed car.
//
// Engine calls: update (each frame).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class CarAIControlLighto;

class followAICar : public qm::Behaviour {
 public:
  qm::Ref<CarAIControlLighto> targetAi;   ///< the driver of the car to follow
  qm::Ref<CarAIControlLighto> aicontrol;  ///< the driver of the following car

 protected:
  void update() override;
};
