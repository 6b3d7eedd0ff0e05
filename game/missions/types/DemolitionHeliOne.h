#pragma once
// One destructible object of the road-clearing mission (a child of "AllTarget" under "Mission"): a trigger volume
// round a group of parts, each a body held in place (kinematic) until a rocket enters the volume. Then, once, the
// object counts for the mission (DemolitionHeli::touchObject) and bursts: every part is let go and thrown up and
// out in its own axes with a spin, and becomes debris (tag "cow", the player's layer, so it no longer strikes the
// helicopter). Its volume then switches off, so later rockets fly through the wreck.
//
// Engine calls: awake (creation: its parts), start (first active: the controller, the parts held),
// onTriggerEnter (a rocket).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class Body;
}

class DemolitionHeli;

class DemolitionHeliOne : public qm::Behaviour {
 public:
  static constexpr float kThrowUp = 20.0f;    ///< m/s, up in the part's axes
  static constexpr float kThrowSide = 10.0f;  ///< m/s, along the part's x (either way, or none)
  static constexpr float kThrowOut = 40.0f;   ///< m/s, along the part's z (either way)
  static constexpr float kSpin = 10.0f;       ///< rad/s about the part's x and y

  qm::Ref<DemolitionHeli> myDemoCount;         ///< the controller on the grandparent (type 30 only)
  bool isDead = false;                         ///< burst already
  std::vector<qm::Ref<qm::Body>> AllChildren;  ///< every body of the object and its parts

  /// The hit: counts once and throws the parts.
  void burst();

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void awake() override;
  void start() override;
};
