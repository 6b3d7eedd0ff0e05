#pragma once
// The delivery zone of the flying-cow mission (a trigger volume below "Mission"): a carried load (a collider on the
// liftable layer tagged "Aimant") entering it is delivered, once per load, and the controller counts it
// (FlyingCowMission::OneMoreTrash: the cow is set down there and the end pad armed).
//
// Engine calls: start (first active: the controller up its parents unless the data gives it), onTriggerEnter (after
// a physics step).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class FlyingCowMission;

class DockerBend1 : public qm::Behaviour {
 public:
  qm::Ref<FlyingCowMission> myMission;             ///< the controller (scene data, else up its parents)
  std::vector<qm::Ref<qm::GameObject>> delivered;  ///< the loads already counted
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
