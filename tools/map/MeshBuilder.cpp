/*
 * Turns simple solids into a flat list of coloured triangles and prints that list as OBJ text.
 * Shapes end in tri, the one place that stores a triangle; prisms and beams pass through triFacing
 * first, which settles the corner order. Corners are not shared between triangles, so obj can
 * number them from a triangle's position alone. writeMeshFile runs a callback on an empty
 * MeshBuilder and saves the result.
 */
#include "tools/map/MeshBuilder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/map/Geometry.h"

namespace mapgen {

V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot3(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 unit(V3 v) {
  const double l = std::sqrt(dot3(v, v));
  return l > 1e-12 ? v * (1.0 / l) : V3{0, 1, 0};
}

void MeshBuilder::tri(V3 a, V3 b, V3 c, Rgb colour) {
  const V3 n = cross(b - a, c - a);
  // The cross product's length is twice the area, so this drops triangles under about 5e-8 square
  // metres. Shapes may pass corners that coincide, and triangles() can be lower than the number of
  // calls.
  if (dot3(n, n) < 1e-14) return;  // degenerate
  tris_.push_back({a, b, c, colour});
}

void MeshBuilder::quad(V3 a, V3 b, V3 c, V3 d, Rgb colour) {
  tri(a, b, c, colour);
  tri(a, c, d, colour);
}

void MeshBuilder::quadFacing(V3 a, V3 b, V3 c, V3 d, V3 out, Rgb colour) {
  triFacing(a, b, c, out, colour);
  triFacing(a, c, d, out, colour);
}

void MeshBuilder::triFacing(V3 a, V3 b, V3 c, V3 out, Rgb colour) {
  // A negative product means the corners turn away from `out`, and swapping b and c reverses the
  // face. Only the sign counts, so `out` need not be a unit vector or the exact normal, but it
  // must not lie in the face's plane.
  if (dot3(cross(b - a, c - a), out) >= 0.0)
    tri(a, b, c, colour);
  else
    tri(a, c, b, colour);
}

void MeshBuilder::box(V3 lo, V3 hi, Rgb colour, bool bottom) {
  turnedBox({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2}, {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}, 0.0,
            colour, bottom);
}

void MeshBuilder::turnedBox(V3 c, V3 size, double yawDeg, Rgb colour, bool bottom) {
  const double a = yawDeg / kDeg, cs = std::cos(a), sn = std::sin(a);
  auto corner = [&](double sx, double sy, double sz) {
    const double lx = sx * size.x / 2, lz = sz * size.z / 2;
    return V3{c.x + lx * cs + lz * sn, c.y + sy * size.y / 2, c.z - lx * sn + lz * cs};
  };
  const V3 p000 = corner(-1, -1, -1), p100 = corner(1, -1, -1), p010 = corner(-1, 1, -1), p110 = corner(1, 1, -1);
  const V3 p001 = corner(-1, -1, 1), p101 = corner(1, -1, 1), p011 = corner(-1, 1, 1), p111 = corner(1, 1, 1);
  auto face = [&](V3 q0, V3 q1, V3 q2, V3 q3, double shade) {
    const V3 centre = (q0 + q1 + q2 + q3) * 0.25;
    // From the box's centre to the face's centre is outward at any yaw, so the calls below need
    // only go round a face, in either direction.
    const V3 out = centre - c;
    if (dot3(cross(q1 - q0, q2 - q0), out) >= 0.0)
      quad(q0, q1, q2, q3, colour * shade);
    else
      quad(q0, q3, q2, q1, colour * shade);
  };
  face(p010, p110, p111, p011, 1.0);  // top
  face(p000, p100, p110, p010, 1.0);  // -z
  face(p001, p011, p111, p101, 1.0);  // +z
  face(p000, p010, p011, p001, 1.0);  // -x
  face(p100, p101, p111, p110, 1.0);  // +x
  if (bottom) face(p000, p001, p101, p100, 1.0);
}

void MeshBuilder::prism(double x, double z, double y0, double y1, double r0, double r1, int sides, Rgb colour,
                        double turnDeg, bool bottom) {
  const V3 axisTop{x, y1, z}, axisBottom{x, y0, z};
  for (int i = 0; i < sides; ++i) {
    // Angle 0 points along +z and grows towards +x.
    const double a0 = (turnDeg / kDeg) + 2.0 * kPi * i / sides, a1 = (turnDeg / kDeg) + 2.0 * kPi * (i + 1) / sides;
    const V3 b0{x + r0 * std::sin(a0), y0, z + r0 * std::cos(a0)}, b1{x + r0 * std::sin(a1), y0, z + r0 * std::cos(a1)};
    const V3 t0{x + r1 * std::sin(a0), y1, z + r1 * std::cos(a0)}, t1{x + r1 * std::sin(a1), y1, z + r1 * std::cos(a1)};
    const double mid = (a0 + a1) / 2;
    const V3 out{std::sin(mid), 0.0, std::cos(mid)};
    // A cone takes one triangle a side. Any other top takes two and a third for the cap, so 10
    // sides with a bottom make 40 triangles.
    if (r1 > 0.0) {
      triFacing(b0, b1, t1, out, colour);
      triFacing(b0, t1, t0, out, colour);
      triFacing(axisTop, t0, t1, {0, 1, 0}, colour);
    } else {
      triFacing(b0, b1, axisTop, out, colour);
    }
    if (bottom) triFacing(axisBottom, b0, b1, {0, -1, 0}, colour);
  }
}

void MeshBuilder::beam(V3 a, V3 b, double t, Rgb colour) {
  const V3 d = unit(b - a);
  // A nearly vertical beam is crossed with x, because its product with y would shrink towards zero
  // and give no usable direction.
  const V3 side = std::fabs(d.y) > 0.9 ? unit(cross(d, {1, 0, 0})) : unit(cross(d, {0, 1, 0}));
  const V3 up = unit(cross(side, d));
  // The offsets go round the section in order, so neighbours share a face. The beam's ends stay
  // open.
  const V3 o[4] = {(side + up) * (t / 2), (side - up) * (t / 2), (side * -1 - up) * (t / 2), (up - side) * (t / 2)};
  for (int i = 0; i < 4; ++i) {
    const V3 p0 = a + o[i], p1 = a + o[(i + 1) % 4], q0 = b + o[i], q1 = b + o[(i + 1) % 4];
    const V3 out = (o[i] + o[(i + 1) % 4]) * 0.5;
    triFacing(p0, p1, q1, out, colour);
    triFacing(p0, q1, q0, out, colour);
  }
}

std::string MeshBuilder::obj(const std::string& comment) const {
  std::string out = "# " + comment + "\n";
  char line[160];
  // The file is right-handed: x mirrored, corners in the other order.
  for (const Tri& t : tris_)
    for (const V3& p : {t.a, t.b, t.c}) {
      std::snprintf(line, sizeof line, "v %.3f %.3f %.3f %.3f %.3f %.3f\n", -p.x + 0.0, p.y + 0.0, p.z + 0.0,
                    std::fmin(1.0, t.colour.r), std::fmin(1.0, t.colour.g), std::fmin(1.0, t.colour.b));
      out += line;
    }
  for (const Tri& t : tris_) {
    const V3 n = unit(cross(t.b - t.a, t.c - t.a));
    std::snprintf(line, sizeof line, "vn %.4f %.4f %.4f\n", -n.x + 0.0, n.y + 0.0, n.z + 0.0);
    out += line;
  }
  for (std::size_t i = 0; i < tris_.size(); ++i) {
    // OBJ counts from 1: triangle 0 uses corners 1, 3, 2 with normal 1, triangle 1 corners 4, 6, 5
    // with normal 2.
    const std::size_t v = i * 3 + 1, n = i + 1;
    std::snprintf(line, sizeof line, "f %zu//%zu %zu//%zu %zu//%zu\n", v, n, v + 2, n, v + 1, n);
    out += line;
  }
  return out;
}

void writeMeshFile(const std::string& folder, const std::string& fileName,
                   const std::function<void(MeshBuilder&)>& build, const std::string& what, std::string& error,
                   bool& ok) {
  MeshBuilder m;
  build(m);
  const std::string path = (std::filesystem::path(folder) / fileName).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << m.obj(what + " (written by tools/gen_map --meshes; " + std::to_string(m.triangles()) + " triangles)");
  if (!out && ok) {
    error = path + ": cannot be written";
    ok = false;
  }
}

}  // namespace mapgen
