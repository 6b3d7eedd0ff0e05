#pragma once
// Triangle geometry for renderers: positions, normals, texture coordinates, optional vertex colours and indices.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to (in the game's frame that is
// clockwise when seen from the front). Back faces are not drawn unless the material is double-sided.
//
// Built-in primitives (by name, unit sized, centred on the origin unless said):
//   "cube"      1 x 1 x 1 box
//   "sphere"    diameter 1
//   "cylinder"  diameter 1, height 2 along y
//   "capsule"   diameter 1, height 2 along y (hemispherical ends)
//   "plane"     10 x 10 in x-z, facing +y
//   "quad"      1 x 1 in x-y, facing -z (towards a camera that looks along +z at it)
//   "cone"      base diameter 1 at y = -0.5, apex at y = +0.5
//
// Mesh assets: "meshes/<address>.obj" under the data folder, Wavefront OBJ with `v`, `vt`, `vn` and `f` lines
// (polygons are fanned into triangles; negative indices count back; `vc`-less files have no vertex colours;
// other statements such as `o`, `g`, `s`, `usemtl`, `mtllib` are ignored). An optional colour after a vertex
// position (`v x y z r g b`, 0..1) becomes the vertex colour. Files are read as right-handed, +y up, the common
// export convention: x is mirrored on load and the winding reversed, so a model whose front faces +z in the file
// faces +z in the game. Normals missing from the file are computed (smooth, per shared position).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace qm {

class Mesh {
 public:
  Mesh();

  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;           ///< one per position (or empty: computed by recalculateNormals)
  std::vector<Vec2> uvs;               ///< one per position, or empty
  std::vector<Color> colors;           ///< one per position, or empty (white)
  std::vector<std::uint32_t> indices;  ///< three per triangle

  /// A built-in primitive by name (see above), shared; nullptr for an unknown name.
  static std::shared_ptr<const Mesh> builtin(std::string_view name);
  /// A built-in primitive or a mesh asset, cached by address; nullptr when unknown or unreadable, reported as a data
  /// error (DataErrors.h) the first time and remembered, so the file is not read again for each object using it.
  static std::shared_ptr<const Mesh> load(const std::string& address);
  /// Parses OBJ text. False with a message naming the line on bad data (numbers that are not finite included);
  /// `out` is then unchanged.
  static bool parseObj(const std::string& text, const std::string& label, Mesh& out, std::string& error);
  /// Forgets cached mesh assets (tests, scene tools).
  static void clearCache();

  /// Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  /// Local bounds from the positions; call after changing them (done by the loaders and builders).
  void recalculateBounds();
  /// Marks the geometry as changed so that its GPU copy is rebuilt.
  void markModified() { ++version_; }

  const Bounds& bounds() const { return bounds_; }
  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  /// Unique per mesh for the process; with version() it keys the GPU copy.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  /// Fills missing normals/uvs/colours to the vertex count and drops indices that point past the vertices.
  void sanitize();

 private:
  Bounds bounds_{};
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
};

}  // namespace qm
