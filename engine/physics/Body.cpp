/*
 * The component side of a rigid body: it holds the settings, gathers forces and passes changes to
 * the physics world. rec_ links it to that world. While it is set, velocities are read from and
 * written to the world, and setters mark the record dirty through changed(); while it is null, the
 * body works from its own fields and its transform. Mass properties are either automatic, brought
 * up to date when read, or fixed by a setter until the matching reset.
 */
#include "engine/physics/Body.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldImpl.h"

namespace qm {

QM_COMPONENT(Body, Component) { Body::describe(type); }

void Body::describe(TypeBuilder<Body>& type) {
  type.field("mass", &Body::mass_);
  type.field("drag", &Body::drag_);
  type.field("angularDrag", &Body::angularDrag_);
  type.field("maxAngularVelocity", &Body::maxAngularVelocity_);
  type.field("useGravity", &Body::useGravity_);
  type.field("isKinematic", &Body::isKinematic_);
  type.field("interpolate", &Body::interpolate_);
  type.field("constraints", &Body::constraints_);
  type.field("automaticCenterOfMass", &Body::automaticCenterOfMass_);
  type.field("centerOfMass", &Body::centerOfMass_);
  type.field("automaticInertiaTensor", &Body::automaticInertiaTensor_);
  type.field("inertiaTensor", &Body::inertiaTensor_);
  type.field("inertiaTensorRotation", &Body::inertiaTensorRotation_);
}

namespace {

// Zeroes the frozen axes: with only FreezePositionY set, (3, 4, 5) becomes (3, 0, 5).
Vec3 maskLinear(BodyConstraints c, const Vec3& v) {
  return {hasAll(c, BodyConstraints::FreezePositionX) ? 0.0f : v.x,
          hasAll(c, BodyConstraints::FreezePositionY) ? 0.0f : v.y,
          hasAll(c, BodyConstraints::FreezePositionZ) ? 0.0f : v.z};
}

Vec3 maskAngular(BodyConstraints c, const Vec3& v) {
  return {hasAll(c, BodyConstraints::FreezeRotationX) ? 0.0f : v.x,
          hasAll(c, BodyConstraints::FreezeRotationY) ? 0.0f : v.y,
          hasAll(c, BodyConstraints::FreezeRotationZ) ? 0.0f : v.z};
}

}  // namespace

void Body::onEnable() {
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) {
    p->impl().addBody(*this);
  } else {
    // With no physics world there is no record, so both poses simply start at the transform.
    previousPose_ = currentPose_ = Pose(transform().position(), transform().rotation());
  }
}

void Body::onDisable() {
  if (rec_) rec_->owner->removeBody(*this);
}

// Flags what has to be rebuilt and tells the owner. Without a record there is nothing to flag, and
// the new value just stays in the field.
void Body::changed(bool dynamics, bool massProperties) {
  if (!rec_) return;
  if (dynamics) rec_->dynamicsDirty = true;
  if (massProperties) rec_->compoundDirty = true;
  rec_->owner->touch(*rec_);
}

void Body::setMass(float kg) {
  // The floor keeps the mass above zero, so dividing by it stays possible.
  mass_ = std::max(kg, 1e-7f);
  // A tensor set by hand does not follow the mass, so the mass properties are marked only when it
  // is automatic.
  changed(true, automaticInertiaTensor_);
}

void Body::setDrag(float perSecond) { drag_ = std::max(0.0f, perSecond); }

void Body::setAngularDrag(float perSecond) { angularDrag_ = std::max(0.0f, perSecond); }

void Body::setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.0f, radiansPerSecond); }

void Body::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  changed(true, false);
}

void Body::setKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  changed(true, false);
}

void Body::setConstraints(BodyConstraints c) {
  if (static_cast<int>(c) == constraints_) return;
  // Both velocities are read before the constraints change and set again afterwards, so the
  // setters mask them with the new constraints: newly frozen axes lose their speed and the others
  // keep it.
  const Vec3 v = velocity();
  const Vec3 w = angularVelocity();
  constraints_ = static_cast<int>(c);
  changed(true, false);
  setVelocity(v);
  setAngularVelocity(w);
}

Vec3 Body::centerOfMass() const {
  // Brings an automatic value up to date before it is returned. The cast is needed because
  // ensureMassProperties() takes a non-const Body.
  if (rec_ && automaticCenterOfMass_) rec_->owner->ensureMassProperties(const_cast<Body&>(*this));
  return centerOfMass_;
}

void Body::setCenterOfMass(const Vec3& local) {
  centerOfMass_ = local;
  automaticCenterOfMass_ = false;
  changed(true, true);
}

void Body::resetCenterOfMass() {
  automaticCenterOfMass_ = true;
  changed(true, true);
}

Vec3 Body::worldCenterOfMass() const { return transform().transformPoint(centerOfMass()); }

Vec3 Body::inertiaTensor() const {
  if (rec_ && automaticInertiaTensor_) rec_->owner->ensureMassProperties(const_cast<Body&>(*this));
  return inertiaTensor_;
}

Quat Body::inertiaTensorRotation() const {
  if (rec_ && automaticInertiaTensor_) rec_->owner->ensureMassProperties(const_cast<Body&>(*this));
  return inertiaTensorRotation_;
}

void Body::setInertiaTensor(const Vec3& moments) {
  // Read through the getter while the tensor is still automatic, so an up-to-date rotation is
  // kept. Once the flag is cleared the getter no longer refreshes it.
  inertiaTensorRotation_ = inertiaTensorRotation();
  // Keeps each moment positive, even if a caller passes zero for an axis.
  inertiaTensor_ = Vec3::max(moments, Vec3::one() * 1e-9f);
  automaticInertiaTensor_ = false;
  changed(true, false);
}

void Body::setInertiaTensorRotation(const Quat& q) {
  // The same order as in setInertiaTensor(): fetch the other half first, then leave automatic
  // mode.
  inertiaTensor_ = inertiaTensor();
  inertiaTensorRotation_ = q.normalized();
  automaticInertiaTensor_ = false;
  changed(true, true);
}

void Body::resetInertiaTensor() {
  automaticInertiaTensor_ = true;
  changed(true, true);
}

Vec3 Body::velocity() const { return rec_ ? rec_->owner->velocity(*this) : velocity_; }

void Body::setVelocity(const Vec3& v) {
  // The masked value is kept in the field too, so velocity() has something to return without a
  // record.
  velocity_ = maskLinear(constraints(), v);
  if (rec_) rec_->owner->setVelocity(*this, velocity_);
}

Vec3 Body::angularVelocity() const { return rec_ ? rec_->owner->angularVelocity(*this) : angularVelocity_; }

void Body::setAngularVelocity(const Vec3& w) {
  angularVelocity_ = maskAngular(constraints(), w);
  if (rec_) rec_->owner->setAngularVelocity(*this, angularVelocity_);
}

Vec3 Body::pointVelocity(const Vec3& worldPoint) const {
  // Adds the turning part, w x r. Spinning at (0, 2, 0), a point 1 along +x from the centre of
  // mass gains (0, 0, -2).
  return velocity() + Vec3::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vec3 Body::position() const { return transform().position(); }

Quat Body::rotation() const { return transform().rotation(); }

// Without a record the transform moves at once. Otherwise only a target is noted, and a later call
// replaces one still waiting.
void Body::movePosition(const Vec3& worldPosition) {
  if (!rec_) {
    transform().setPosition(worldPosition);
    return;
  }
  targetPosition_ = worldPosition;
  hasTargetPosition_ = true;
  rec_->owner->touch(*rec_);
}

void Body::moveRotation(const Quat& worldRotation) {
  if (!rec_) {
    transform().setRotation(worldRotation);
    return;
  }
  targetRotation_ = worldRotation;
  hasTargetRotation_ = true;
  rec_->owner->touch(*rec_);
}

// Adds to one sum per mode and applies nothing itself. The sums stay apart because their units
// differ, and only Force and Impulse depend on the mass.
void Body::addForce(const Vec3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
}

void Body::addRelativeForce(const Vec3& f, ForceMode mode) { addForce(rotation() * f, mode); }

void Body::addTorque(const Vec3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
  }
}

void Body::addRelativeTorque(const Vec3& t, ForceMode mode) { addTorque(rotation() * t, mode); }

void Body::addForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode) {
  addForce(f, mode);
  // The lever arm runs from the centre of mass: a force of (0, 10, 0) applied 1 along +x gives a
  // torque of (0, 0, 10), and one through the centre gives none.
  addTorque(Vec3::cross(worldPoint - worldCenterOfMass(), f), mode);
}

}  // namespace qm
