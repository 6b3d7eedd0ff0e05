#pragma once
// A star pickup of a checkpoint course: when a helicopter collider (layer 8) enters its volume, it hides itself and
// calls the course controller's getStar (the controller is taken from its parents when it first becomes active).
// Engine calls: awake (controller), trigger enter.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class Collider;
}

class CheckMain;

class CheckStar : public qm::Behaviour {
 public:
  qm::Ref<CheckMain> myMission;

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void awake() override;
};
