/*
 * Presents the heights of the Terrain on the same object as a static collision shape. It stores no
 * geometry of its own: each call looks the Terrain up again, and a change of heights shows through
 * the combined shape revision.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/physics/Terrain.h"

namespace qm {

QM_COMPONENT(TerrainCollider, Collider) { TerrainCollider::describe(type); }

void TerrainCollider::describe(TypeBuilder<TerrainCollider>&) {}

Terrain* TerrainCollider::terrain() const { return gameObject().getComponent<Terrain>(); }

// Rotation is dropped because the heightfield stays axis-aligned however the object is turned.
Pose TerrainCollider::frame() const { return {transform().position(), Quat::identity()}; }

std::uint64_t TerrainCollider::shapeRevision() const {
  // Both counters only grow, so their sum changes whenever either does.
  const Terrain* t = terrain();
  // With a collider count of 2 and a terrain revision of 3 the result is 5; new heights make it at
  // least 6.
  return Collider::shapeRevision() + (t ? t->revision() : 0);
}

bool TerrainCollider::describeShape(physics::detail::ShapeDesc& out, std::string& error) const {
  const Terrain* t = terrain();
  if (!t) {
    error = "no Terrain on the object";
    return false;
  }
  if (!t->heightfield() || t->heightfield()->empty()) {
    error = "the terrain has no heights";
    return false;
  }
  out.kind = physics::detail::ShapeDesc::Kind::Heightfield;
  // Shares ownership, so the shape description keeps these heights alive even if the Terrain
  // switches to others.
  out.heightfield = t->heightfield();
  return true;
}

// Default mass values are enough, as this collider never belongs to a body.
physics::detail::MassShape TerrainCollider::massShape() const { return {}; }

void TerrainCollider::localExtent(Vec3& min, Vec3& max) const {
  // Without heights the extent stays a single point at the frame's origin.
  min = max = Vec3{};
  const Terrain* t = terrain();
  if (!t || !t->heightfield() || t->heightfield()->empty()) return;
  const Heightfield& h = *t->heightfield();
  min = {0.0f, h.minHeight(), 0.0f};
  max = {h.sizeX(), h.maxHeight(), h.sizeZ()};
}

}  // namespace qm
