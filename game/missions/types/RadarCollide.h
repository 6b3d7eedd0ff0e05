#pragma once
// The contact box on the fleeing car of the arrest mission: every physics step the helicopter (a collider on the
// player's layer) touches it while the flight controls are live (Config::Step 1 or 5), the arrest mission counts
// that step of contact (RadarMain::currentlyCollide), once a step however many of the helicopter's colliders touch.
//
// Engine calls: start (first active: the controller on "Mission" unless the data gives it), onCollisionEnter and
// onCollisionStay (after each physics step of the touch).

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class RadarMain;

class RadarCollide : public qm::Behaviour {
 public:
  qm::Ref<RadarMain> myMission;  ///< the arrest mission's controller (scene data, else the one on "Mission")

  void onCollisionEnter(const qm::Collision& collision) override;
  void onCollisionStay(const qm::Collision& collision) override;

 protected:
  void start() override;

 private:
  void touched(const qm::Collision& collision);
  std::int64_t countedStep_ = -1;  // the physics step last counted
};
