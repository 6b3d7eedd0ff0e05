/*
 * Turns a capsule's local center, radius, height and axis into the geometry that the simulation,
 * the mass calculation and the bounds need. All three paths go through scaled(), which applies the
 * object's world scale, so they agree on one size. Setters store the value, then call
 * shapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/ShapeDesc.h"

namespace qm {

QM_COMPONENT(CapsuleCollider, Collider) { CapsuleCollider::describe(type); }

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
  type.field("center", &CapsuleCollider::center_);
  type.field("radius", &CapsuleCollider::radius_);
  type.field("height", &CapsuleCollider::height_);
  type.field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  shapeChanged();
}

void CapsuleCollider::scaled(float& radius, float& cylinder) const {
  const Vec3 s = transform().lossyScale();
  const int axis = std::clamp(direction_, 0, 2);
  // The larger of the two cross-axis scales sets the radius, since a capsule stays round. With
  // radius 0.5, height 2, axis y and scale (2, 1, 3), across is 3, the radius 1.5 and the cylinder
  // max(0, 2 - 3) = 0, which leaves a sphere.
  float across = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, std::fabs(s[i]));
  radius = radius_ * across;
  cylinder = std::max(0.0f, height_ * std::fabs(s[axis]) - 2.0f * radius);
}

bool CapsuleCollider::describeShape(physics::detail::ShapeDesc& out, std::string& error) const {
  out.kind = physics::detail::ShapeDesc::Kind::Capsule;
  scaled(out.radius, out.height);
  out.axis = std::clamp(direction_, 0, 2);
  out.offset.position = Vec3::scale(center_, transform().lossyScale());
  // Negated so that a NaN radius is refused as well as a zero or negative one.
  if (!(out.radius > 0.0f)) {
    error = "the capsule has no volume (radius and scale must be above 0)";
    return false;
  }
  return true;
}

physics::detail::MassShape CapsuleCollider::massShape() const {
  float r = 0.0f, h = 0.0f;
  scaled(r, h);
  physics::detail::MassShape s = physics::detail::capsuleMass(r, h, std::clamp(direction_, 0, 2));
  s.centroid = Vec3::scale(center_, transform().lossyScale());
  return s;
}

void CapsuleCollider::localExtent(Vec3& min, Vec3& max) const {
  float r = 0.0f, h = 0.0f;
  scaled(r, h);
  Vec3 e = Vec3::one() * r;
  // Along the axis the tip lies half the cylinder beyond the cap radius.
  e[std::clamp(direction_, 0, 2)] += 0.5f * h;
  const Vec3 c = Vec3::scale(center_, transform().lossyScale());
  min = c - e;
  max = c + e;
}

}  // namespace qm
