/*
 * Turns a clip name and a running phase into rotations of named child objects. awake finds the
 * parts and records their rest pose; each update advances the phase, asks the derived class for
 * the pose, blends it with from_ during a fade and writes it out. Play and CrossFade only change
 * the state that update reads. Angles are applied to the stored rest rotation, not to the current
 * one, so they do not build up over frames.
 */
#include "game/missions/types/PartAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(PartAnimation, qm::Behaviour) {
  type.field("clip", &PartAnimation::clip);
  type.field("speed", &PartAnimation::speed);
  type.op("Play", &PartAnimation::Play);
}

namespace {

// The first object of this name anywhere below `t`, depth first.
qm::Transform* findPart(const qm::Transform& t, const std::string& name) {
  // A child's whole subtree is searched before its next sibling, so with duplicate names the
  // earlier branch wins.
  for (qm::Transform* c : t.children()) {
    if (c->gameObject().name() == name) return c;
    if (qm::Transform* found = findPart(*c, name)) return found;
  }
  return nullptr;
}

}  // namespace

PartAnimation::PartAnimation(std::vector<const char*> parts, bool lifts, std::string firstClip)
    : clip(std::move(firstClip)), partNames_(std::move(parts)), lifts_(lifts) {
  // The part arrays and Pose::euler have kMaxParts slots and are indexed up to this count, so
  // extra names are cut off.
  partNames_.resize(std::min<std::size_t>(partNames_.size(), kMaxParts));
}

void PartAnimation::Play(const std::string& name) {
  if (!knowsClip(name)) qm::log::warning(typeName() + ": no clip \"" + name + "\"");
  clip = name;
  phase = 0.0f;
  fade = fadeLength = 0.0f;
}

void PartAnimation::CrossFade(const std::string& name, float seconds) {
  // last_ is the pose as shown, blended or not, so a fade that interrupts another starts without a
  // jump. The fade times are set after Play because Play zeroes them.
  from_ = last_;
  Play(name);
  fade = fadeLength = std::max(0.0f, seconds);
}

void PartAnimation::awake() {
  for (std::size_t i = 0; i < partNames_.size(); ++i) {
    qm::Transform* t = findPart(transform(), partNames_[i]);
    // A missing part keeps its slot as null, so the later parts still match their index in the
    // pose.
    parts_[i] = t ? &t->gameObject() : nullptr;
    rest_[i] = t ? t->localRotation() : qm::Quat::identity();
  }
  if (parts_[0]) firstRest_ = parts_[0]->transform().localPosition();
}

void PartAnimation::update() {
  const float dt = qm::time().deltaTime;
  phase += dt * speed;
  Pose target = poseOf(clip, phase);
  const int n = static_cast<int>(partNames_.size());
  if (fade > 0.0f) {
    fade = std::max(0.0f, fade - dt);
    // k is the share of the new clip: with a fadeLength of 0.5 s and 0.2 s left it is 0.6.
    const float k = fadeLength > 0.0f ? 1.0f - fade / fadeLength : 1.0f;
    for (int i = 0; i < n; ++i) target.euler[i] = qm::Vec3::lerp(from_.euler[i], target.euler[i], k);
    target.lift = from_.lift + (target.lift - from_.lift) * k;
  }
  last_ = target;
  for (int i = 0; i < n; ++i)
    if (parts_[i]) parts_[i]->transform().setLocalRotation(rest_[i] * qm::Quat::euler(target.euler[i]));
  if (lifts_ && parts_[0]) parts_[0]->transform().setLocalPosition(firstRest_ + qm::Vec3(0.0f, target.lift, 0.0f));
}
