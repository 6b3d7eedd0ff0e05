#pragma once
// One balloon star of a flying map: a trigger volume below "MainStars". A star taken in any earlier run ("star-" +
// ID stored) stays hidden for good; otherwise the player's helicopter (a body on the player layer) entering the
// volume takes it: the map's StarsMain counts it, "star-" + ID is stored at once, and the star is hidden.

#include "engine/core/Behaviour.h"

class StarsMain;

class StarsOne : public qm::Behaviour {
 public:
  int ID = 0;                  ///< unique over all maps
  bool Available = true;       ///< not yet taken
  qm::Ref<StarsMain> myStars;  ///< the map's stars ("MainStars")

  void onTriggerEnter(qm::Collider& other) override;
  /// Shown or hidden (the whole star object).
  void setShown(bool shown);

 protected:
  void awake() override;
};
