/*
 * Keeps a collider's record in the physics world in step with its component. Enabling registers
 * the collider, disabling removes it, and setter calls in between queue the record with its owner;
 * geometry changes also raise a revision number.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace qm {

QM_COMPONENT(Collider, Component) { Collider::describe(type); }

void Collider::describe(TypeBuilder<Collider>& type) {
  type.field("isTrigger", &Collider::isTrigger_);
  type.field("friction", &Collider::friction_);
  type.field("bounciness", &Collider::bounciness_);
}

void Collider::setTrigger(bool trigger) {
  isTrigger_ = trigger;
  changed();
}

void Collider::setFriction(float f) {
  friction_ = std::max(0.0f, f);
  changed();
}

void Collider::setBounciness(float b) {
  bounciness_ = std::clamp(b, 0.0f, 1.0f);
  changed();
}

void Collider::shapeChanged() {
  ++shapeRevision_;
  changed();
}

void Collider::changed() {
  // Without a record there is nothing to queue, and the new value just stays in its member.
  if (rec_) rec_->owner->queue(*rec_);
}

Body* Collider::attachedBody() const {
  // A disabled body is passed over and the search goes on up the parents.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (Component* c : t->gameObject().components())
      if (auto* b = dynamic_cast<Body*>(c); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

Pose Collider::frame() const { return {transform().position(), transform().rotation()}; }

Bounds Collider::bounds() const {
  Vec3 lo, hi;
  localExtent(lo, hi);
  const Pose f = frame();
  // Starts from a real corner, so the world origin is not drawn into the box.
  Bounds b{f.transformPoint(lo), f.transformPoint(lo)};
  // The bits of i pick the corner: 5 gives hi.x, lo.y, hi.z.
  for (int i = 0; i < 8; ++i)
    b.encapsulate(f.transformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  return b;
}

void Collider::onEnable() {
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->impl().addCollider(*this);
}

void Collider::onDisable() {
  if (rec_) rec_->owner->removeCollider(*this);
}

}  // namespace qm
