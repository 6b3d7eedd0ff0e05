#pragma once
// The night search's area (a trigger volume): a collider on the player's layer, other than "Trash", entering it
// reveals the target (ChaseMission1::nextFind), at every such entry.
//
// Engine calls: onTriggerEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ChaseMission1;

class DockerBslow2 : public qm::Behaviour {
 public:
  qm::Ref<ChaseMission1> myMission;  ///< the night search's controller
  void onTriggerEnter(qm::Collider& other) override;
};
