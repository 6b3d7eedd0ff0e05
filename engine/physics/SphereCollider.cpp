/*
 * Turns a local centre and radius into a scaled sphere for the simulation, the mass computation
 * and the bounds. Each of these reads the object's scale when called, so no scaled value is cached
 * here. The setters store the new value and then call shapeChanged().
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/ShapeDesc.h"

namespace qm {

QM_COMPONENT(SphereCollider, Collider) { SphereCollider::describe(type); }

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
  type.field("center", &SphereCollider::center_);
  type.field("radius", &SphereCollider::radius_);
}

void SphereCollider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}

void SphereCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

float SphereCollider::scaledRadius() const {
  const Vec3 s = transform().lossyScale();
  // The largest absolute axis keeps the shape a sphere: radius 0.5 under scale (1, -3, 2) gives
  // 1.5, and fabs stops a mirrored axis from counting as small.
  return radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::describeShape(physics::detail::ShapeDesc& out, std::string& error) const {
  out.kind = physics::detail::ShapeDesc::Kind::Sphere;
  out.radius = scaledRadius();
  out.offset.position = Vec3::scale(center_, transform().lossyScale());
  // Written as a negated comparison so that a NaN radius is rejected along with zero and negative
  // ones.
  if (!(out.radius > 0.0f)) {
    error = "the sphere has no volume (radius and scale must be above 0)";
    return false;
  }
  return true;
}

physics::detail::MassShape SphereCollider::massShape() const {
  physics::detail::MassShape s = physics::detail::sphereMass(scaledRadius());
  // The centre scales per axis, unlike the radius.
  s.centroid = Vec3::scale(center_, transform().lossyScale());
  return s;
}

void SphereCollider::localExtent(Vec3& min, Vec3& max) const {
  const Vec3 c = Vec3::scale(center_, transform().lossyScale());
  const float r = scaledRadius();
  min = c - Vec3::one() * r;
  max = c + Vec3::one() * r;
}

}  // namespace qm
