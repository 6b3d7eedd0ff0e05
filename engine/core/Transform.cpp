/*
 * Keeps a hierarchy of poses in which the local values are the stored truth and the world values a
 * lazy cache. Writes store local values and end in markDirty, which makes the subtree stale,
 * stamps it and tells the watchers. World readers call updateWorld first, which refreshes stale
 * ancestors from the top down. World-space setters convert into the parent's space before storing.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectWatcher.h"

namespace qm {
namespace {
// Shared by all transforms, so a later change anywhere gets a higher stamp. The increment is not
// atomic.
std::uint64_t gPoseStamp = 1;  // game thread only
}

// Does not stop at a transform that is already stale: each write must still raise the versions and
// reach the watchers below, so a write costs a visit to the whole subtree.
void Transform::markDirty() {
  // Descendants' world poses depend on ours, so they are stale too.
  worldDirty_ = true;
  poseVersion_ = ++gPoseStamp;
  // Runs before the children are marked, so a watcher can read this object's new world pose here,
  // but descendants may still return their cached one.
  for (ObjectWatcher* w : watchers_) w->poseChanged(owner_);
  for (Transform* c : children_) c->markDirty();
}

// Relies on a stale transform having only stale descendants, so a clean one can return without
// checking its parent. Const getters write the cache through here.
void Transform::updateWorld() const {
  if (!worldDirty_) return;
  if (parent_) {
    parent_->updateWorld();
    // Normalised so that rounding errors do not build up down a deep chain.
    worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
    worldScale_ = Vec3::scale(parent_->worldScale_, localScale_);
    // The parent's scale and rotation act on the offset: under an unrotated parent at x = 10 with
    // scale 2, local x = 1 lands at x = 12.
    worldPosition_ =
        parent_->worldPosition_ + parent_->worldRotation_ * Vec3::scale(parent_->worldScale_, localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  worldDirty_ = false;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = q.normalized();
  markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markDirty();
}

Vec3 Transform::position() const {
  updateWorld();
  return worldPosition_;
}

Quat Transform::rotation() const {
  updateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  updateWorld();
  return worldScale_;
}

void Transform::setPosition(const Vec3& p) {
  if (parent_) {
    setLocalPosition(parent_->inverseTransformPoint(p));
  } else {
    setLocalPosition(p);
  }
}

void Transform::setRotation(const Quat& q) {
  if (parent_) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(Quat::inverse(parent_->rotation()) * q);
  } else {
    setLocalRotation(q);
  }
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  // One change: the subtree is marked once (the parent's pose does not depend on ours).
  if (parent_) {
    localPosition_ = parent_->inverseTransformPoint(p);
    localRotation_ = (Quat::inverse(parent_->rotation()) * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  markDirty();
}

void Transform::setForward(const Vec3& v) {
  if (v.normalized().sqrLength() == 0.0f) return;
  setRotation(Quat::lookRotation(v, up()));
}

void Transform::setUp(const Vec3& v) {
  if (v.normalized().sqrLength() == 0.0f) return;
  // Starts from world up, not the current rotation, so the previous heading is lost.
  setRotation(Quat::fromToRotation(Vec3::up(), v));
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  updateWorld();
  return worldPosition_ + worldRotation_ * Vec3::scale(worldScale_, local);
}

// Undoes transformPoint in reverse order: translation, rotation, then scale. With position 10 and
// scale 2 on x, world 12 gives local 1. An axis of zero scale gives 0 instead of a division by
// zero.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  updateWorld();
  const Vec3 d = Quat::inverse(worldRotation_) * (world - worldPosition_);
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(d.x, worldScale_.x), safeDiv(d.y, worldScale_.y), safeDiv(d.z, worldScale_.z)};
}

Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 Transform::inverseTransformDirection(const Vec3& world) const { return Quat::inverse(rotation()) * world; }

Vec3 Transform::transformVector(const Vec3& local) const {
  updateWorld();
  return worldRotation_ * Vec3::scale(worldScale_, local);
}

Mat4 Transform::localToWorldMatrix() const {
  updateWorld();
  return Mat4::trs(worldPosition_, worldRotation_, worldScale_);
}

void Transform::translate(const Vec3& delta, Space relativeTo) {
  // The delta is rotated but not scaled, so a Self move of 1 covers one world unit at any scale.
  setPosition(position() + (relativeTo == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space relativeTo) {
  const Quat q = Quat::euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    setLocalRotation(localRotation_ * q);
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotate(const Vec3& axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    setLocalRotation(localRotation_ * Quat::angleAxis(degrees, axis));
  } else {
    setRotation(Quat::angleAxis(degrees, axis) * rotation());
  }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = Quat::angleAxis(degrees, axis);
  // Moving leaves the rotation untouched, so the second step still reads the original one.
  // Watchers are told twice.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  const Vec3 d = worldPoint - position();
  if (d.normalized().sqrLength() == 0.0f) return;
  setRotation(Quat::lookRotation(d, worldUp));
}

// A transform counts as its own child here, which also makes setParent refuse an object as its own
// parent.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) {
    log::error("setParent: '" + owner_.name() + "' cannot become a child of its own descendant");
    return;
  }
  // Read before relinking, because afterwards a refresh would use the new parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      const Vec3 ps = parent_->lossyScale();
      // Unlike inverseTransformPoint, keeps the world scale where the parent's is zero: 6 under 2
      // becomes 3, 6 under 0 stays 6.
      auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
      localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
      localRotation_ = (Quat::inverse(parent_->rotation()) * worldRot).normalized();
      markDirty();
      localPosition_ = parent_->inverseTransformPoint(worldPos);
    } else {
      localScale_ = worldScale;
      localRotation_ = worldRot;
      localPosition_ = worldPos;
    }
  }
  // Needed even when the local pose is kept, since a new parent changes the world pose.
  markDirty();
  owner_.onParentChanged();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// An empty path returns this transform, and a trailing slash is ignored. The first child of a
// matching name is taken without backtracking, so a later sibling of the same name is not
// searched.
Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

std::size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace qm
