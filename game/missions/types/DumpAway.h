#pragma once
// An obstacle or parked car that mission vehicles knock out of their way (during a mission only: in free flight the
// component removes itself). When a vehicle tagged "missionAI" runs into it, it is thrown ahead of the vehicle and to
// its `side` with a spin, and knocks (DumpSFX on "DumpSFX", heard from "Main Camera"). A traffic car so struck stops
// being one: it weighs 1 kg, its traffic, driver and car physics are switched off and its wheels let go.
//
// Units: N·s (impulses), s.
//
// Engine calls: awake (creation: the mission test, the body, the torque scaled), onCollisionEnter (after a physics
// step: the hit).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class Body;
}

class DumpAway : public qm::Behaviour {
 public:
  static constexpr float kTorqueScale = 1.9f;   ///< the scene's torque is taken this much stronger
  static constexpr float kForwardScale = 1.5f;  ///< the push along the hitter's way, × force

  qm::Ref<qm::Body> rigid;           ///< its body (this object's)
  qm::Ref<qm::GameObject> colision;  ///< what hit it last
  float torque = 0.0f;               ///< N·m·s of spin about the hitter's right axis (scene data, then × 1.9)
  float force = 0.0f;                ///< N·s of push (scene data)
  int side = 0;                      ///< -1 left, 1 right, 0 straight on, seen by the hitter (scene data)
  bool isTrafficCar = false;         ///< a traffic car: its driving is switched off when hit (scene data)
  float waitMax = 0.0f;              ///< s (scene data)
  float waitGo = 0.0f;               ///< s, waitMax at creation

 protected:
  void awake() override;
  void onCollisionEnter(const qm::Collision& collision) override;

 private:
  void stopDriving();
};
