#pragma once
// The firefighting water bucket, hanging on its rope from the helicopter's winch point ("PlayerLadder"). The rope is
// a chain of hinged bodies from `firstJoin` down to the bucket (the template's data); only `firstJoin` is driven,
// kept 0.2 m above the winch point with the winch point's rotation while a mission runs. When the mission is over
// (Config::Step 2 or 6) `firstJoin` is let go and rope and bucket fall under physics.
//
// The component sits on the bucket's own object, whose collider (layer 14, the tool's detection volume) meets the
// water volumes (layer 4): `isWatter` turns on entering one and off only when leaving one while rising, so a bucket
// that sinks through the bottom of a thin volume still counts as full of water.
//
// Units: m. Engine calls: start (first active: the winch point), fixedUpdate (each physics step, before the step),
// onTriggerEnter / onTriggerExit (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Bucket : public qm::Behaviour {
 public:
  static constexpr float kAboveWinch = 0.2f;  ///< m, the rope's top above the winch point

  bool isWatter = false;              ///< the bucket is in water
  qm::Ref<qm::GameObject> thisT;      ///< the bucket's object (this one)
  float newY = 0.0f;                  ///< m, the bucket's height at this physics step
  float lastY = 0.0f;                 ///< m, at the step before
  qm::Ref<qm::GameObject> firstJoin;  ///< the rope's top link, kinematic while attached
  qm::Ref<qm::GameObject> Target;     ///< the winch point, "PlayerLadder" when not given

  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;

 protected:
  void start() override;
  void fixedUpdate() override;
};
