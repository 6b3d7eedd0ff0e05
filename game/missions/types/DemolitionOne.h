#pragma once
// One object of the touch variant of the road clearing (under "Mission"): a trigger volume that counts once when
// the helicopter (layer 8) enters it, plays its own sound and, when it has one, sets off its burst effect 1 m above
// itself.
//
// Engine calls: start (first active: the controller), onTriggerEnter (the helicopter).

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class DemolitionCount;

class DemolitionOne : public qm::Behaviour {
 public:
  qm::Ref<DemolitionCount> myDemoCount;  ///< on "Mission"
  bool isDead = false;                   ///< touched already
  qm::TemplateAddress balloonExplode;    ///< the burst effect; none: no effect

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};
