#pragma once
// The spotlight's volume (on the collider object under ChaseMission1's spotlighto): a collider tagged
// "spotTarget" entering it starts the night search's capture (ChaseMission1::isCHASING).
//
// Engine calls: onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"

class checkSpotlight : public qm::Behaviour {
 public:
  static constexpr const char* kTargetTag = "spotTarget";
  void onTriggerEnter(qm::Collider& other) override;
};
