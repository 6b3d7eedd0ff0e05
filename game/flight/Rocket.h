#pragma once
// A rocket in flight (the Rocket template, spawned by WeaponSystem): it flies along its own forward axis, speeding
// up from its launch speed by forceZ until MAX_VITESSE, optionally steering towards currentTarget, and explodes
// (spawns rocketExplosion where it is and disappears) when it hits anything solid, when it enters a target volume
// (layers 12 and 23), or after Life seconds. Its collider is on the player's layer (8) and tagged "Rocket", so it
// never touches the helicopter that fired it.
//
// Homing: each physics step it yaws by VitesseChercheuseY x dt x vitesseZ degrees towards the target when the
// target lies more than 1 degree off its heading, and pitches by VitesseChercheuseX x dt x vitesseZ degrees
// towards the target's elevation; so a faster rocket turns quicker.
//
// Units: m, s, m/s, degrees.
//
// Engine calls: start (first active: its body and its bearing record), fixedUpdate (each physics step: steering,
// speed, life), onCollisionEnter and onTriggerEnter (the impact).

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/Param2Point.h"

namespace qm {
class Body;
}

class Rocket : public qm::Behaviour {
 public:
  static constexpr float kHomingDeadband = 1.0f;  ///< degrees: a target this close to the heading is not yawed to

  float vitesseZ = 0.0f;                  ///< m/s along its forward axis
  float forceZ = 30.0f;                   ///< m/s², the acceleration
  float MAX_VITESSE = 30.0f;              ///< m/s, no more acceleration above it (raised by the launch speed)
  qm::TemplateAddress rocketExplosion;    ///< spawned where it explodes
  bool isTeteChercheuse = false;          ///< homing on currentTarget
  qm::Ref<qm::GameObject> currentTarget;  ///< the homing target
  Param2Point myParam2Point;              ///< where the target lies from the rocket
  float VitesseChercheuseY = 0.08f;       ///< yaw steering gain, degrees per (m/s · s)
  float VitesseChercheuseX = 0.08f;       ///< pitch steering gain, degrees per (m/s · s)
  float Life = 4.0f;                      ///< s left before it explodes by itself
  qm::Ref<qm::Body> myBody;               ///< its body (on this object)

  /// At launch: starts at `initSpeed` (m/s) and may accelerate to MAX_VITESSE + initSpeed.
  void SetInit(float initSpeed);
  /// Spawns the explosion here and removes the rocket (once).
  void explode();
  bool exploded() const { return exploded_; }

  void onCollisionEnter(const qm::Collision& collision) override;
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void steer(float dt);
  bool exploded_ = false;
};
