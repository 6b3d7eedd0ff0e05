#include "game/missions/types/PersonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"

QM_COMPONENT(PersonAnimation, qm::Behaviour) {
  type.field("clip", &PersonAnimation::clip);
  type.field("speed", &PersonAnimation::speed);
  type.op("Play", &PersonAnimation::Play);
}

namespace {

const char* const kLimbNames[] = {"Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"};

// The limbs sit anywhere below the person (inside the body that is hidden while aboard, the arms on the torso).
qm::Transform* findBelow(const qm::Transform& t, const std::string& name) {
  for (qm::Transform* c : t.children()) {
    if (c->gameObject().name() == name) return c;
    if (qm::Transform* found = findBelow(*c, name)) return found;
  }
  return nullptr;
}

}  // namespace

bool PersonAnimation::knows(const std::string& name) {
  return name == "idle3" || name == "waving" || name == "walking" || name == "climbing" || name == "death";
}

void PersonAnimation::Play(const std::string& name) {
  if (!knows(name)) qm::log::warning("PersonAnimation: no clip \"" + name + "\"");
  clip = name;
  phase = 0.0f;
  fade = fadeLength = 0.0f;
}

void PersonAnimation::CrossFade(const std::string& name, float seconds) {
  from_ = last_;
  Play(name);
  fade = fadeLength = std::max(0.0f, seconds);
}

void PersonAnimation::awake() {
  for (int i = 0; i < kLimbs; ++i) {
    qm::Transform* t = findBelow(transform(), kLimbNames[i]);
    limbs_[i] = t ? &t->gameObject() : nullptr;
    rest_[i] = t ? t->localRotation() : qm::Quat::identity();
  }
}

PersonAnimation::Pose PersonAnimation::poseOf(const std::string& name, float t) const {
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

void PersonAnimation::update() {
  const float dt = qm::time().deltaTime;
  phase += dt * speed;
  Pose target = poseOf(clip, phase);
  if (fade > 0.0f) {
    fade = std::max(0.0f, fade - dt);
    const float k = fadeLength > 0.0f ? 1.0f - fade / fadeLength : 1.0f;
    for (int i = 0; i < kLimbs; ++i) target.euler[i] = qm::Vec3::lerp(from_.euler[i], target.euler[i], k);
  }
  last_ = target;
  for (int i = 0; i < kLimbs; ++i)
    if (limbs_[i]) limbs_[i]->transform().setLocalRotation(rest_[i] * qm::Quat::euler(target.euler[i]));
}
