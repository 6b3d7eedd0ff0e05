#pragma once
// The collider of the Terrain on the same object: its heightfield, static (never part of a body). Scenes tag the
// object "Terrain" and put it on the ground layer; rays hit it from above only.

#include "engine/physics/Collider.h"

namespace qm {

class Terrain;

class TerrainCollider final : public Collider {
 public:
  static void describe(TypeBuilder<TerrainCollider>& type);

  Body* attachedBody() const override { return nullptr; }
  Pose frame() const override;
  bool describeShape(physics::detail::ShapeDesc& out, std::string& error) const override;
  physics::detail::MassShape massShape() const override;
  std::uint64_t shapeRevision() const override;
  /// The Terrain on the object calls this when its heights change.
  void heightsChanged() { changed(); }

 protected:
  void localExtent(Vec3& min, Vec3& max) const override;

 private:
  Terrain* terrain() const;
};

}  // namespace qm
