#pragma once
// One fire of the firefighting mission (a child of "AllFire", itself a child of "Mission"). Its trigger volume
// meets the bucket's (layer 14); while the bucket is inside and pouring, the fire's life falls from 1 to 0 over
// `timeToExtinguish` s of pouring. Pouring elsewhere does not count and a pause keeps the life where it was; it
// never grows back. At 0 the flames and smoke stop, the controller's sound plays and the child "ColFire" goes.
//
// Engine calls: awake (creation: the controller from the grandparent, "ColFire"), start (first active: full
// life), update (each frame: the dousing), onTriggerEnter / onTriggerExit (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class ParticleSystem;
}
class CanadairMain;

class CanadairFire : public qm::Behaviour {
 public:
  float isLife = 1.0f;                  ///< remaining life; out at 0 or below
  float timeToExtinguish = 2.6f;        ///< s of pouring that put the fire out
  bool isPlayerIn = false;              ///< the bucket's volume is inside the fire's
  qm::Ref<qm::ParticleSystem> effect1;  ///< the flames
  qm::Ref<qm::ParticleSystem> effect2;  ///< the smoke
  qm::Ref<qm::GameObject> colfire;      ///< the child "ColFire", gone once the fire is out
  qm::Ref<CanadairMain> myMain;         ///< the controller on the grandparent

  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;
  /// Puts the fire out once its life is spent.
  void extinguishCheck();

 protected:
  void awake() override;
  void start() override;
  void update() override;
};
