#include "game/missions/types/AnimalAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"

QM_COMPONENT(AnimalAnimation, qm::Behaviour) {
  type.field("clip", &AnimalAnimation::clip);
  type.field("speed", &AnimalAnimation::speed);
}

namespace {

const char* const kAnimalPartNames[] = {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"};

qm::Transform* findAnimalPart(const qm::Transform& t, const std::string& name) {
  for (qm::Transform* c : t.children()) {
    if (c->gameObject().name() == name) return c;
    if (qm::Transform* found = findAnimalPart(*c, name)) return found;
  }
  return nullptr;
}

}  // namespace

bool AnimalAnimation::knows(const std::string& name) {
  return name == "idle1" || name == "walk" || name == "run" || name == "death" || name == "hang";
}

void AnimalAnimation::Play(const std::string& name, float rate) {
  if (!knows(name)) qm::log::warning("AnimalAnimation: no clip \"" + name + "\"");
  clip = name;
  speed = rate;
  phase = 0.0f;
}

void AnimalAnimation::awake() {
  for (int i = 0; i < kParts; ++i) {
    qm::Transform* t = findAnimalPart(transform(), kAnimalPartNames[i]);
    parts_[i] = t ? &t->gameObject() : nullptr;
    rest_[i] = t ? t->localRotation() : qm::Quat::identity();
  }
}

void AnimalAnimation::update() {
  phase += qm::time().deltaTime * speed;
  const float w = 2.0f * qm::math::kPi;
  qm::Vec3 e[kParts]{};
  if (clip == "idle1") {
    // Grazing: the head dips to the grass and comes up every four seconds, the tail flicks.
    e[kHead].x = 25.0f * std::max(0.0f, std::sin(w * phase * 0.25f));
    e[kTail].z = 15.0f * std::sin(w * phase * 1.5f);
  } else if (clip == "walk" || clip == "run") {
    // Diagonal pairs swing together; running is a wider, quicker stride with the body bobbing.
    const bool run = clip == "run";
    const float s = std::sin(w * phase * (run ? 3.0f : 1.4f));
    const float swing = run ? 40.0f : 22.0f;
    e[kLegFL].x = e[kLegBR].x = swing * s;
    e[kLegFR].x = e[kLegBL].x = -swing * s;
    e[kHead].x = (run ? 6.0f : 3.0f) * s;
    e[kBody].x = run ? 3.0f * s : 0.0f;
    e[kTail].x = run ? -30.0f : -10.0f;
  } else if (clip == "death") {
    e[kBody].z = 90.0f * qm::math::clamp(phase * 2.0f, 0.0f, 1.0f);
    e[kLegFL].x = e[kLegBL].x = 20.0f;
    e[kLegFR].x = e[kLegBR].x = -20.0f;
  } else if (clip == "hang") {
    // Lifted in the sling: the legs dangle and kick now and then, the head looks about.
    const float s = std::sin(w * phase * 0.7f);
    e[kLegFL].x = e[kLegFR].x = 15.0f + 10.0f * s;
    e[kLegBL].x = e[kLegBR].x = -15.0f - 10.0f * s;
    e[kHead].y = 30.0f * std::sin(w * phase * 0.3f);
  }
  for (int i = 0; i < kParts; ++i)
    if (parts_[i]) parts_[i]->transform().setLocalRotation(rest_[i] * qm::Quat::euler(e[i]));
}
