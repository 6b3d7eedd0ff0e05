/*
 * Turns a stored centre and size into a collision shape, a mass shape and local bounds. All three
 * apply the object's current lossy scale and share halfExtents(), so they describe the same box. A
 * box without volume is refused in describeShape, not in the setters.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/ShapeDesc.h"

namespace qm {

QM_COMPONENT(BoxCollider, Collider) { BoxCollider::describe(type); }

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
  type.field("center", &BoxCollider::center_);
  type.field("size", &BoxCollider::size_);
}

void BoxCollider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}

void BoxCollider::setSize(const Vec3& s) {
  size_ = s;
  shapeChanged();
}

Vec3 BoxCollider::halfExtents() const {
  const Vec3 s = Vec3::scale(size_, transform().lossyScale()) * 0.5f;
  // A mirrored object has a negative scale: size 2 at scale -3 gives -3, kept as a half extent of
  // 3.
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

bool BoxCollider::describeShape(physics::detail::ShapeDesc& out, std::string& error) const {
  out.kind = physics::detail::ShapeDesc::Kind::Box;
  out.halfExtents = halfExtents();
  out.offset.position = Vec3::scale(center_, transform().lossyScale());
  // Written as a negated test so that NaN extents, which fail every comparison, are refused too.
  if (!(out.halfExtents.x > 0.0f && out.halfExtents.y > 0.0f && out.halfExtents.z > 0.0f)) {
    error = "the box has no volume (size and scale must not be 0 on any axis)";
    return false;
  }
  return true;
}

physics::detail::MassShape BoxCollider::massShape() const {
  physics::detail::MassShape s = physics::detail::boxMass(halfExtents());
  s.centroid = Vec3::scale(center_, transform().lossyScale());
  return s;
}

void BoxCollider::localExtent(Vec3& min, Vec3& max) const {
  const Vec3 c = Vec3::scale(center_, transform().lossyScale());
  const Vec3 h = halfExtents();
  min = c - h;
  max = c + h;
}

}  // namespace qm
