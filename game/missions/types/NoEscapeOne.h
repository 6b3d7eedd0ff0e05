#pragma once
// A gangster vehicle's reaction to a rocket (on the vehicle, beside its AIMain): a rocket (layer 8, tag "Rocket")
// striking it while its driver still runs throws the vehicle off the road (a kick sideways and up in its own axes and
// a spin) and knocks it out through AIMain::CarDestroy, which reports it once to the escape mission.
//
// Units: m/s, rad/s.
//
// Engine calls: start (first active: the driver), onCollisionEnter (after a physics step: the rocket).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AIMain;

class NoEscapeOne : public qm::Behaviour {
 public:
  static constexpr float kKickSide = 40.0f;   ///< m/s sideways, to one side at random
  static constexpr float kKickUp = 20.0f;     ///< m/s up
  static constexpr float kKickAlong = 10.0f;  ///< m/s forward or back at random (or none)
  static constexpr float kSpin = 10.0f;       ///< rad/s about its up and forward axes

  qm::Ref<AIMain> myAi;  ///< the vehicle's driver
  bool isDead = false;   ///< knocked out by a rocket

 protected:
  void start() override;
  void onCollisionEnter(const qm::Collision& collision) override;

 private:
  void burst();
};
