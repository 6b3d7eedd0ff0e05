#pragma once
// Flat-shaded triangle meshes with vertex colours, built in the game's frame (x right, y up, z forward; a face
// faces the side its corners turn clockwise towards when seen from the front, cross(b - a, c - a) points out) and
// written as OBJ files the game reads back exactly (the file is right-handed: x is mirrored and the winding
// reversed on writing, as the game's reader undoes both).

#include <functional>
#include <string>
#include <vector>

namespace mapgen {

struct V3 {
  double x = 0.0, y = 0.0, z = 0.0;
  V3 operator+(V3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  V3 operator-(V3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  V3 operator*(double s) const { return {x * s, y * s, z * s}; }
};
V3 cross(V3 a, V3 b);
double dot3(V3 a, V3 b);
V3 unit(V3 v);

struct Rgb {
  double r = 1.0, g = 1.0, b = 1.0;
  Rgb operator*(double s) const { return {r * s, g * s, b * s}; }
};

class MeshBuilder {
 public:
  /// A triangle facing the side cross(b - a, c - a) points to.
  void tri(V3 a, V3 b, V3 c, Rgb colour);
  /// A quad a-b-c-d (corners in order, the same turn as tri).
  void quad(V3 a, V3 b, V3 c, V3 d, Rgb colour);
  /// A flat quad facing `out` whatever the corners' turn.
  void quadFacing(V3 a, V3 b, V3 c, V3 d, V3 out, Rgb colour);
  /// The same triangle facing `out` whatever the corners' order.
  void triFacing(V3 a, V3 b, V3 c, V3 out, Rgb colour);
  /// An axis-aligned box from `lo` to `hi`; `bottom` false leaves the underside open.
  void box(V3 lo, V3 hi, Rgb colour, bool bottom = false);
  /// A box turned by `yawDeg` about y around its own centre.
  void turnedBox(V3 centre, V3 size, double yawDeg, Rgb colour, bool bottom = false);
  /// An upright prism of `sides` around the y axis at (x, z), radius r0 at y0 to r1 at y1 (r1 0: a cone).
  void prism(double x, double z, double y0, double y1, double r0, double r1, int sides, Rgb colour,
             double turnDeg = 0.0, bool bottom = false);
  /// A prism between two points (a beam or a rope), square in section.
  void beam(V3 a, V3 b, double thickness, Rgb colour);

  std::size_t triangles() const { return tris_.size(); }
  bool empty() const { return tris_.empty(); }
  /// OBJ text (vertex colours after the positions, one normal per face).
  std::string obj(const std::string& comment) const;

 private:
  struct Tri {
    V3 a, b, c;
    Rgb colour;
  };
  std::vector<Tri> tris_;
};

/// Builds a mesh with `build` and writes it to folder/fileName as OBJ, its comment `what` followed by the tool's
/// name and the triangle count. On a failed write the first error is kept in `error` and `ok` turns false (later
/// writes still run, so one bad file does not hide the others).
void writeMeshFile(const std::string& folder, const std::string& fileName,
                   const std::function<void(MeshBuilder&)>& build, const std::string& what, std::string& error,
                   bool& ok);

}  // namespace mapgen
