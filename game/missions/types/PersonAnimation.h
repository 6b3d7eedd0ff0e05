#pragma once
// The animation player of a person in a mission (the one to rescue): the clips "idle3", "waving", "walking",
// "climbing" and "death", played on the person's limbs ("Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"; any may
// be missing). See PartAnimation.

#include <string>

#include "game/missions/types/PartAnimation.h"

class PersonAnimation : public PartAnimation {
 public:
  PersonAnimation() : PartAnimation({"Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"}, false, "idle3") {}

  /// The clips this player knows.
  static bool knows(const std::string& name);

 protected:
  Pose poseOf(const std::string& name, float t) const override;
  bool knowsClip(const std::string& name) const override { return knows(name); }

 private:
  enum Limb { kTorso, kHead, kArmL, kArmR, kLegL, kLegR };
};
