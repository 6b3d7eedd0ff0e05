/*
 * Turns triangles, read from an OBJ asset or handed over by code, into a collision shape and a
 * mass estimate. On awake, and on a later change of asset, the file is parsed into local lists,
 * and only a full success reaches setTriangles, which replaces the geometry and signals the
 * change. The stored vertices stay unscaled; the shape and the extent apply the transform's scale
 * when they are asked for, and the mass estimate builds on that extent.
 */
#include "engine/physics/MeshCollider.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/DataErrors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeDesc.h"

#ifndef QM_DEFAULT_ASSETS
#define QM_DEFAULT_ASSETS "assets"
#endif

namespace qm {

QM_COMPONENT(MeshCollider, Collider) { MeshCollider::describe(type); }

void MeshCollider::describe(TypeBuilder<MeshCollider>& type) {
  type.field("convex", &MeshCollider::convex_);
  type.field("mesh", &MeshCollider::mesh_);
}

void MeshCollider::setConvex(bool convex) {
  convex_ = convex;
  shapeChanged();
}

void MeshCollider::setMesh(const std::string& assetPath) {
  mesh_ = assetPath;
  // Before awake only the path is kept, and awake() then does the loading.
  if (hasAwoken()) loadMeshAsset();
}

void MeshCollider::setTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shapeChanged();
}

void MeshCollider::awake() { loadMeshAsset(); }

void MeshCollider::loadMeshAsset() {
  // With no asset named, triangles given through setTriangles stay in place.
  if (mesh_.empty()) return;
  const PhysicsWorld* p = world().system<PhysicsWorld>();
  const std::string root = p ? p->assetsRoot() : std::string(QM_DEFAULT_ASSETS);
  std::vector<Vec3> v;
  std::vector<std::uint32_t> i;
  std::string error;
  if (!loadObj(root + "/" + mesh_, v, i, error)) {
    // A failed load is reported and the previous triangles are kept.
    reportDataError("mesh collider '" + gameObject().name() + "': " + error);
    return;
  }
  setTriangles(std::move(v), std::move(i));
}

bool MeshCollider::loadObj(const std::string& path, std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices,
                           std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::vector<Vec3> v;
  std::vector<std::uint32_t> tri;
  std::string line;
  int lineNo = 0;
  // Returns false so that a parse error can be recorded and returned in one statement.
  auto fail = [&](const std::string& what) {
    error = path + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string tag;
    // Skips blank lines and comments. Tags other than "v" and "f", such as normals and texture
    // coordinates, match neither branch below and are ignored.
    if (!(ls >> tag) || tag[0] == '#') continue;
    if (tag == "v") {
      Vec3 p;
      if (!(ls >> p.x >> p.y >> p.z) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return fail("a vertex needs three numbers");
      v.push_back(p);
    } else if (tag == "f") {
      std::vector<std::uint32_t> face;
      std::string corner;
      while (ls >> corner) {
        // "i", "i/t", "i//n" or "i/t/n"; negative indices count back from the last vertex.
        const std::string head = corner.substr(0, corner.find('/'));
        long long index = 0;
        const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), index);
        // The whole text must be consumed, so "3x" is refused, and 0 is invalid because OBJ
        // indices start at 1.
        if (ec != std::errc() || end != head.data() + head.size() || index == 0)
          return fail("bad face corner '" + corner + "'");
        // With 8 vertices read so far, 1 becomes 0, and both 8 and -1 become 7. The range check
        // uses the count so far, so a face may only refer to vertices above it in the file.
        const long long resolved = index > 0 ? index - 1 : static_cast<long long>(v.size()) + index;
        if (resolved < 0 || resolved >= static_cast<long long>(v.size()))
          return fail("face corner " + head + " refers to a missing vertex");
        face.push_back(static_cast<std::uint32_t>(resolved));
      }
      if (face.size() < 3) return fail("a face needs at least three corners");
      // Splits the polygon into a fan around its first corner: corners a b c d give a b c and a c
      // d.
      for (std::size_t k = 1; k + 1 < face.size(); ++k) {
        tri.push_back(face[0]);
        tri.push_back(face[k]);
        tri.push_back(face[k + 1]);
      }
    }
  }
  if (tri.empty()) {
    error = path + ": no faces";
    return false;
  }
  vertices = std::move(v);
  indices = std::move(tri);
  return true;
}

bool MeshCollider::describeShape(physics::detail::ShapeDesc& out, std::string& error) const {
  // A convex hull is described by its points alone, so indices are required only for a triangle
  // mesh.
  if (vertices_.empty() || (!convex_ && indices_.size() < 3)) {
    error = mesh_.empty() ? "the mesh has no triangles" : "the mesh '" + mesh_ + "' has no triangles";
    return false;
  }
  out.kind = convex_ ? physics::detail::ShapeDesc::Kind::ConvexHull : physics::detail::ShapeDesc::Kind::TriangleMesh;
  const Vec3 s = transform().lossyScale();
  out.points.reserve(vertices_.size());
  for (const Vec3& p : vertices_) out.points.push_back(Vec3::scale(p, s));
  out.indices = indices_;
  return true;
}

physics::detail::MassShape MeshCollider::massShape() const {
  Vec3 lo, hi;
  localExtent(lo, hi);
  // The mesh is weighed as its bounding box: an extent from -1 to 3 along x gives half extent 2
  // and centroid 1. A flat mesh has volume 0.
  physics::detail::MassShape m = physics::detail::boxMass(Vec3::max((hi - lo) * 0.5f, Vec3{}));
  m.centroid = (lo + hi) * 0.5f;
  return m;
}

void MeshCollider::localExtent(Vec3& min, Vec3& max) const {
  min = max = Vec3{};
  const Vec3 s = transform().lossyScale();
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    // Scaled before comparing, since a negative scale swaps the two ends. The first vertex seeds
    // both bounds; starting from zero would stretch the box to the origin.
    const Vec3 p = Vec3::scale(vertices_[i], s);
    min = i == 0 ? p : Vec3::min(min, p);
    max = i == 0 ? p : Vec3::max(max, p);
  }
}

}  // namespace qm
