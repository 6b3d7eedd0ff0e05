#pragma once
// A mesh collider: triangles given in code (setTriangles) or read from a Wavefront OBJ file under the assets folder
// (the `mesh` field: its "v x y z" and "f a b c ..." lines; faces with more corners are fanned).
//
// Front faces wind clockwise seen from the front: the normal (v1 − v0) × (v2 − v0) points out. Rays hit a
// non-convex mesh from the front only. With `convex` the collider is the convex hull of the vertices. On a body a
// non-convex mesh collides as its convex hull, and any mesh counts as its bounding box for the body's mass.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/physics/Collider.h"

namespace qm {

class MeshCollider final : public Collider {
 public:
  static void describe(TypeBuilder<MeshCollider>& type);

  bool convex() const { return convex_; }
  void setConvex(bool convex);
  /// Asset path of an OBJ file (relative to the assets folder); loaded when the collider is first enabled.
  const std::string& mesh() const { return mesh_; }
  void setMesh(const std::string& assetPath);
  /// Replaces the geometry: vertices in the object's local space (scaled), three indices per triangle.
  void setTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  /// Reads an OBJ file into vertices and triangles. False with a message naming the file and line on bad input.
  static bool loadObj(const std::string& path, std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices,
                      std::string& error);

  bool describeShape(physics::detail::ShapeDesc& out, std::string& error) const override;
  physics::detail::MassShape massShape() const override;

 protected:
  void awake() override;
  void localExtent(Vec3& min, Vec3& max) const override;

 private:
  void loadMeshAsset();
  bool convex_ = false;
  DataFilePath mesh_;
  std::vector<Vec3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace qm
