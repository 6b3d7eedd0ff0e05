#pragma once
// A marker along a convoy's road that vanishes when the helicopter (a collider on layer 8) flies through its volume;
// nothing is counted.
//
// Engine calls: onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"

class convoyStar : public qm::Behaviour {
 public:
  void onTriggerEnter(qm::Collider& other) override;
};
