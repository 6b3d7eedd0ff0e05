#pragma once
// The flying cow's hover point (a trigger volume below "Mission"): the helicopter's body (a collider tagged "Body" on
// the helicopter's layer) entering it hooks the cow (FlyingCowMission::EnterLadderCheck). Its arrow markers turn
// with the helicopter's heading, showing the way it faces.
//
// Engine calls: start (first active: the controller up its parents unless the data gives it, the helicopter),
// update (each frame: the arrows), onTriggerEnter (after a physics step).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

class FlyingCowMission;

class LadderCheck1 : public qm::Behaviour {
 public:
  qm::Ref<FlyingCowMission> myMission;           ///< the controller (scene data, else up its parents)
  qm::Ref<qm::GameObject> myHeli;                ///< "Player"
  std::vector<qm::Ref<qm::GameObject>> Fleches;  ///< arrow markers, turned to the helicopter's heading
  qm::Vec3 tmp;                                  ///< degrees: the arrows' pitch (x) and roll (z)
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
  void update() override;
};
