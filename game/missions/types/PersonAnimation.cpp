#include "game/missions/types/PersonAnimation.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"

QM_COMPONENT(PersonAnimation, PartAnimation) {}

bool PersonAnimation::knows(const std::string& name) {
  return name == "idle3" || name == "waving" || name == "walking" || name == "climbing" || name == "death";
}

PartAnimation::Pose PersonAnimation::poseOf(const std::string& name, float t) const {
  Pose p{};
  const float w = 2.0f * qm::math::kPi;
  if (name == "idle3") {
    p.euler[kTorso].x = 2.0f * std::sin(w * t * 0.25f);  // breathing sway
    p.euler[kArmL].z = -6.0f;
    p.euler[kArmR].z = 6.0f;
  } else if (name == "waving") {
    // Both arms up over the head, waving side to side twice a second.
    const float s = std::sin(w * t * 2.0f);
    p.euler[kArmL].z = -150.0f + 25.0f * s;
    p.euler[kArmR].z = 150.0f - 25.0f * s;
    p.euler[kHead].x = -10.0f;
  } else if (name == "walking") {
    const float s = std::sin(w * t);
    p.euler[kLegL].x = 30.0f * s;
    p.euler[kLegR].x = -30.0f * s;
    p.euler[kArmL].x = -25.0f * s;
    p.euler[kArmR].x = 25.0f * s;
  } else if (name == "climbing") {
    // Hands reaching up rung over rung, knees lifting in turn.
    const float s = std::sin(w * t);
    p.euler[kArmL].x = -150.0f + 30.0f * s;
    p.euler[kArmR].x = -150.0f - 30.0f * s;
    p.euler[kLegL].x = -35.0f - 25.0f * s;
    p.euler[kLegR].x = -35.0f + 25.0f * s;
  } else if (name == "death") {
    // Falls over backwards within the first second and stays down.
    p.euler[kTorso].x = -85.0f * qm::math::clamp(t, 0.0f, 1.0f);
    p.euler[kArmL].z = -60.0f;
    p.euler[kArmR].z = 60.0f;
  }
  return p;
}
