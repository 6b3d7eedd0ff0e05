/*
 * Ties a joint component to the physics world: enabling adds it there, and disabling removes it
 * through its record's owner. Setters in between only store values and raise flags: retargeted_
 * asks for a new rest pose, the record's dirty flag for a rebuild.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace qm {

QM_COMPONENT(Joint, Component) { Joint::describe(type); }

void Joint::describe(TypeBuilder<Joint>& type) {
  type.field("connectedBody", &Joint::connectedBody_);
  type.field("anchor", &Joint::anchor_);
  type.field("enableCollision", &Joint::enableCollision_);
}

Body* Joint::body() const { return gameObject().getComponent<Body>(); }

void Joint::setConnectedBody(Body* b) {
  connectedBody_ = b;
  retargeted_ = true;
}

void Joint::setAnchor(const Vec3& a) {
  anchor_ = a;
  changed(true);
}

void Joint::setEnableCollision(bool on) {
  enableCollision_ = on;
  changed(false);
}

void Joint::changed(bool newRestPose) {
  if (newRestPose) retargeted_ = true;
  // Without a record there is nothing to mark, but retargeted_ is kept on the joint itself.
  if (rec_) rec_->dirty = true;
}

void Joint::onEnable() {
  retargeted_ = true;  // the rest pose is the one the bodies have when the joint comes into the world
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->impl().addJoint(*this);
}

void Joint::onDisable() {
  if (rec_) rec_->owner->removeJoint(*this);
}

}  // namespace qm
