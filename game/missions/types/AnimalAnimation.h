#pragma once
// The animation player of an animal in a mission (a wolf, a sheep, a bird, a boar, the lost cow), built like the
// rescue's person: the parts "Body", "Head", "Tail", the legs "LegFL", "LegFR", "LegBL", "LegBR" and the wings
// "WingL", "WingR" (any may be missing); the body bobs with the run and lies down in death. Clips: "idle1",
// "idle2", "idle3", "idleLookAround", "standBite", "walk", "run", "death" for the four-legged, "goToFly", "fly",
// "landing" for the birds, "hang" for an animal lifted in a sling. See PartAnimation.

#include <string>

#include "game/missions/types/PartAnimation.h"

class AnimalAnimation : public PartAnimation {
 public:
  AnimalAnimation()
      : PartAnimation({"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR", "WingL", "WingR"}, true, "idle1") {}

  /// The clips this player knows.
  static bool knows(const std::string& name);

 protected:
  Pose poseOf(const std::string& name, float t) const override;
  bool knowsClip(const std::string& name) const override { return knows(name); }

 private:
  enum Part { kBody, kHead, kTail, kLegFL, kLegFR, kLegBL, kLegBR, kWingL, kWingR };
};
