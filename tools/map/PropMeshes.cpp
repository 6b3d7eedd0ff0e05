/*
 * Models the map's props in code, one function per mesh or per kind of house part, and writes them
 * as OBJ files through writeMeshFile. Sizes are in metres; y = 0 is the ground, or the deck for
 * bridge and pier and the waterline for the boat, and many parts reach below it. A house is two
 * meshes, houseBody and gableRoof, which fit because they read the same HouseShape. Faces look one
 * way only, so an underside or open end is either closed on purpose or kept where it does not
 * show. writePropMeshes creates the folder first, then goes through the list.
 */
#include "tools/map/PropMeshes.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "tools/map/Geometry.h"
#include "tools/map/MeshBuilder.h"

namespace mapgen {
namespace {

// White leaves the vertex colour neutral, so a mesh in it takes its colour from the material;
// shades such as kWhite * 0.9 darken that same tint.
const Rgb kWhite{1.0, 1.0, 1.0};
const Rgb kFoundation{0.52, 0.5, 0.47};
const Rgb kWindow{0.16, 0.2, 0.27};
const Rgb kDoor{0.38, 0.24, 0.14};
const Rgb kBark{0.33, 0.23, 0.15};
const Rgb kWood{0.52, 0.39, 0.26};
const Rgb kDarkWood{0.32, 0.24, 0.17};
const Rgb kConcrete{0.62, 0.61, 0.58};
const Rgb kAsphalt{0.25, 0.25, 0.27};
const Rgb kSteel{0.45, 0.47, 0.5};
const Rgb kStone{0.56, 0.54, 0.5};

// --- trees: one mesh each, trunk and crown -------------------------------------------------------------------

// Trees are drawn by the thousand: a handful of faces each (the trunk a thin pyramid into the crown).
void pine(MeshBuilder& m) {
  // The trunk starts below the ground and ends at 4.0, inside the lower cone, so its open foot and
  // its tip stay out of sight.
  m.prism(0, 0, -0.3, 4.0, 0.34, 0.0, 4, kBark);
  m.prism(0, 0, 1.5, 7.4, 2.7, 0.0, 6, {0.13, 0.3, 0.16}, 0.0, true);
  // 30 degrees is half a step of a six-sided cone, so the upper cone's corners stand over the
  // lower one's flat sides. The whole tree takes 4 + 12 + 6 = 22 triangles.
  m.prism(0, 0, 4.6, 10.6, 1.9, 0.0, 6, {0.17, 0.37, 0.19}, 30.0);
}

// A rough crown: two rings of points pushed in and out by a fixed pattern, closed by a point above and below.
void blob(MeshBuilder& m, V3 c, V3 r, Rgb colour, int seed) {
  const int ring = 8;
  // Gives one ring of points; y and radius are fractions of r. `turn` shifts the points by part of
  // a step, and `salt` picks other hash inputs so that the two rings are not dented alike.
  auto ringAt = [&](double y, double radius, double turn, int salt) {
    std::vector<V3> pts;
    for (int i = 0; i < ring; ++i) {
      const double a = 2.0 * kPi * (i + turn) / ring;
      // The remainder is 0 to 999, so a point lies at 0.84 to just under 1.16 times the radius.
      const double k =
          radius *
          (0.84 + 0.32 *
                      static_cast<double>(
                          hashOf(static_cast<std::uint64_t>(seed), static_cast<std::uint64_t>(i + salt)) % 1000) /
                      1000.0);
      pts.push_back({c.x + r.x * k * std::sin(a), c.y + r.y * y, c.z + r.z * k * std::cos(a)});
    }
    return pts;
  };
  const std::vector<V3> low = ringAt(-0.42, 0.88, 0.0, 0), high = ringAt(0.38, 0.97, 0.5, 100);
  const V3 top{c.x, c.y + r.y, c.z}, bottom{c.x, c.y - r.y * 0.85, c.z};
  for (int i = 0; i < ring; ++i) {
    const std::size_t a = static_cast<std::size_t>(i), b = static_cast<std::size_t>((i + 1) % ring);
    // The upper ring is half a step ahead, so high[a] stands between low[a] and low[b], and low[b]
    // between high[a] and high[b]. The two middle triangles therefore interlock into a closed
    // band. A step adds 4 triangles, the whole crown 32.
    const V3 out = (low[a] + low[b] + high[a]) * (1.0 / 3.0) - c;
    const double shade = 1.0 + 0.05 * (i % 2);
    m.triFacing(low[a], low[b], bottom, {out.x, -r.y, out.z}, colour * 0.78);
    m.triFacing(low[a], low[b], high[a], {out.x, 0.0, out.z}, colour * (0.92 * shade));
    m.triFacing(high[a], high[b], low[b], {out.x, 0.0, out.z}, colour * (0.96 * shade));
    m.triFacing(high[a], high[b], top, {out.x, r.y, out.z}, colour * (1.06 * shade));
  }
}

void oak(MeshBuilder& m) {
  m.prism(0, 0, -0.3, 5.5, 0.45, 0.0, 4, kBark);
  // The crown spans from 6.1 - 0.85 * 3.5 = 3.1 to 6.1 + 3.5 = 9.6, so the trunk's tip at 5.5 is
  // hidden in it.
  blob(m, {0.0, 6.1, 0.0}, {3.4, 3.5, 3.4}, {0.24, 0.42, 0.17}, 1);
}

void poplar(MeshBuilder& m) {
  m.prism(0, 0, -0.3, 4.0, 0.3, 0.0, 4, kBark);
  // With y1 below y0 this cone points down. It shares radius, sides and turn with the cone above,
  // so their corners meet at y = 6 and leave no gap.
  m.prism(0, 0, 6.0, 1.2, 1.55, 0.0, 6, {0.2, 0.37, 0.15});
  m.prism(0, 0, 6.0, 14.0, 1.55, 0.0, 6, {0.25, 0.44, 0.18});
}

// The lowest point is at 0.8 - 0.85 = -0.05, just under the ground, so no trunk is needed.
void bush(MeshBuilder& m) { blob(m, {0.0, 0.8, 0.0}, {1.4, 1.0, 1.4}, {0.25, 0.4, 0.18}, 7); }

// --- houses: a body (walls in white for the material to tint, windows, door, gables, chimney) and a roof --------

struct HouseShape {
  // The wall height counts from y = 0 and so includes the foundation in view. The roof's rise
  // comes on top: a small house has its ridge at 5 + 3 = 8.
  double w, d, wall, roof;  // m: width along x (the ridge), depth along z, wall height, roof rise
  int storeys;
  // One wide, tall door in place of the small one, and no ground-floor windows in the front and
  // back walls.
  bool bigDoor;
  bool chimney;
};

// A flat pane, also used for doors, ribs and planks. `out` must be a horizontal unit vector: it
// scales the offset below, and a vertical one would leave no sideways direction.
void window(MeshBuilder& m, V3 centre, V3 out, double w, double h, Rgb colour) {
  const V3 side = unit(cross({0, 1, 0}, out));
  // Held 5 cm off the wall, since a pane in the same plane would flicker against it.
  const V3 c = centre + out * 0.05;
  const V3 a = c - side * (w / 2) - V3{0, h / 2, 0}, b = c + side * (w / 2) - V3{0, h / 2, 0};
  const V3 cc = c + side * (w / 2) + V3{0, h / 2, 0}, dd = c - side * (w / 2) + V3{0, h / 2, 0};
  m.triFacing(a, b, cc, out, colour);
  m.triFacing(a, cc, dd, out, colour);
}

void houseBody(MeshBuilder& m, const HouseShape& s) {
  // The foundation goes 2.5 m down, so the walls do not hang in the air where the ground falls
  // away under the house.
  m.box({-s.w / 2 - 0.15, -2.5, -s.d / 2 - 0.15}, {s.w / 2 + 0.15, 0.45, s.d / 2 + 0.15}, kFoundation);
  m.box({-s.w / 2, 0.45, -s.d / 2}, {s.w / 2, s.wall, s.d / 2}, kWhite);
  for (double sx : {-1.0, 1.0})
    m.triFacing({sx * s.w / 2, s.wall, -s.d / 2}, {sx * s.w / 2, s.wall, s.d / 2}, {sx * s.w / 2, s.wall + s.roof, 0},
                {sx, 0, 0}, kWhite);
  // The tall house has storeys of (7.6 - 0.45) / 2 = 3.575 m, which puts its window centres at
  // about 2.42 and 5.99.
  const double storey = (s.wall - 0.45) / s.storeys;
  // One opening per full 2.9 m of front, but at least one: 8 m gives 2, at x = -2 and 2, and 9 m
  // gives 3, at -3, 0 and 3.
  const int across = std::max(1, static_cast<int>(s.w / 2.9));
  for (int f = 0; f < s.storeys; ++f) {
    const double y = 0.45 + storey * (f + 0.55);
    for (int i = 0; i < across; ++i) {
      const double x = -s.w / 2 + s.w * (i + 0.5) / across;
      // With an even count the door stands off centre: the 8 m house has it at index 1, x = 2.
      const bool door = f == 0 && i == across / 2;
      if (door) {
        // The caps limit big doors to 5 m each way: for the barn, 16 * 0.45 = 7.2 and 6.5 * 0.8 =
        // 5.2 both come down to 5.
        const double dw = s.bigDoor ? std::min(s.w * 0.45, 5.0) : 1.2,
                     dh = s.bigDoor ? std::min(s.wall * 0.8, 5.0) : 2.2;
        window(m, {x, 0.45 + dh / 2, s.d / 2}, {0, 0, 1}, dw, dh, s.bigDoor ? kDarkWood : kDoor);
      } else if (!s.bigDoor || f > 0) {
        window(m, {x, y, s.d / 2}, {0, 0, 1}, 1.1, 1.3, kWindow);
      }
      if (!s.bigDoor || f > 0) window(m, {x, y, -s.d / 2}, {0, 0, -1}, 1.1, 1.3, kWindow);
    }
    if (s.d >= 5.5)
      for (double sx : {-1.0, 1.0}) window(m, {sx * s.w / 2, y, 0}, {sx, 0, 0}, 1.1, 1.3, kWindow);
  }
  // The chimney begins below the roof's -z slope, which hides its open underside, and ends 0.9 m
  // above the ridge.
  if (s.chimney)
    m.box({s.w * 0.22, s.wall + s.roof * 0.4, -s.d * 0.18 - 0.35},
          {s.w * 0.22 + 0.8, s.wall + s.roof + 0.9, -s.d * 0.18 + 0.45}, {0.58, 0.34, 0.28});
}

void gableRoof(MeshBuilder& m, const HouseShape& s) {
  const double ov = 0.6, x0 = -s.w / 2 - ov, x1 = s.w / 2 + ov;
  // Using 0.35 here and not the full 0.6 of overhang makes the roof a little flatter than the
  // gable. On the small house the eave is at 5 - 0.35 * 3 / 3.25 = 4.68, and the roof passes about
  // 0.2 m above the wall's top edge instead of lying in the gable's slope.
  const double eaveY = s.wall - 0.35 * s.roof / (s.d / 2), ridgeY = s.wall + s.roof;
  const double ez = s.d / 2 + ov;
  // Tile rows: bands of slightly different shade from the eave to the ridge.
  const int bands = 4;
  for (double side : {-1.0, 1.0}) {
    for (int b = 0; b < bands; ++b) {
      const double t0 = static_cast<double>(b) / bands, t1 = static_cast<double>(b + 1) / bands;
      const V3 p0{x0, lerp(eaveY, ridgeY, t0), side * lerp(ez, 0.0, t0)},
          p1{x1, lerp(eaveY, ridgeY, t0), side * lerp(ez, 0.0, t0)};
      const V3 q0{x0, lerp(eaveY, ridgeY, t1), side * lerp(ez, 0.0, t1)},
          q1{x1, lerp(eaveY, ridgeY, t1), side * lerp(ez, 0.0, t1)};
      // This only has to point up and away from the ridge; triFacing uses its sign, not its
      // length.
      const V3 out{0, 1, side * s.roof / ez};
      const Rgb shade = kWhite * (b % 2 == 0 ? 1.0 : 0.9);
      m.triFacing(p0, p1, q1, out, shade);
      m.triFacing(p0, q1, q0, out, shade);
    }
    // Underside of the eaves.
    const V3 a{x0, eaveY - 0.05, side * ez}, b{x1, eaveY - 0.05, side * ez};
    // The underside runs from the eave's edge back to the wall's top, 5 cm lower than both, so it
    // stays apart from the tiles.
    const V3 c{x1, s.wall - 0.05, side * (s.d / 2)}, d{x0, s.wall - 0.05, side * (s.d / 2)};
    m.triFacing(a, b, c, {0, -1, 0}, kWhite * 0.55);
    m.triFacing(a, c, d, {0, -1, 0}, kWhite * 0.55);
  }
  // Verges: the roof's thickness at both ends.
  for (double sx : {-1.0, 1.0}) {
    const double x = sx > 0 ? x1 : x0;
    for (double side : {-1.0, 1.0})
      m.quadFacing({x, eaveY, side * ez}, {x, ridgeY, 0}, {x, ridgeY - 0.3, 0}, {x, eaveY - 0.3, side * ez}, {sx, 0, 0},
                   kWhite * 0.7);
  }
}

// A hipped roof: a frustum from a rectangle (w x d at y0) to a ridge rectangle (rw x rd at y1), both centred on
// (cx, cz).
void hipped(MeshBuilder& m, double w, double d, double y0, double rw, double rd, double y1, Rgb colour, bool under,
            double cx = 0.0, double cz = 0.0) {
  // Both rectangles list their corners in the same order, so b[i] and t[i] are the two ends of one
  // sloping edge.
  const V3 b[4] = {{cx - w / 2, y0, cz - d / 2},
                   {cx + w / 2, y0, cz - d / 2},
                   {cx + w / 2, y0, cz + d / 2},
                   {cx - w / 2, y0, cz + d / 2}};
  const V3 t[4] = {{cx - rw / 2, y1, cz - rd / 2},
                   {cx + rw / 2, y1, cz - rd / 2},
                   {cx + rw / 2, y1, cz + rd / 2},
                   {cx - rw / 2, y1, cz + rd / 2}};
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const V3 mid = (b[i] + b[j]) * 0.5;
    const V3 out{mid.x - cx, (y1 - y0) * 2.0, mid.z - cz};
    m.triFacing(b[i], b[j], t[j], out, colour);
    m.triFacing(b[i], t[j], t[i], out, colour);
  }
  // quad keeps the order it is given, so t runs backwards to face up and b forwards to face down.
  // A top shrunk to a point, as on the chapel's spire, needs no cap, and tri drops the side
  // triangles that collapse with it.
  if (rw > 0.01 && rd > 0.01) m.quad(t[0], t[3], t[2], t[1], colour);
  if (under) m.quad(b[0], b[1], b[2], b[3], colour * 0.5);
}

void temple(MeshBuilder& m) {
  const Rgb stone{0.86, 0.83, 0.76}, red{0.66, 0.15, 0.11}, column{0.72, 0.17, 0.12}, tiles{0.2, 0.31, 0.29},
      gold{0.92, 0.74, 0.22};
  m.box({-14, -3, -10}, {14, 1, 10}, stone * 0.92);
  m.box({-12.5, 1, -8.5}, {12.5, 2, 8.5}, stone);
  m.box({-11, 2, -7.2}, {11, 3, 7.2}, stone * 1.05);
  // Three steps lead up the front. The extra 0.02 lifts the upper treads off the terraces at y = 1
  // and 2, where the faces would otherwise share a plane.
  for (int i = 0; i < 3; ++i) m.box({-3.0, -1.0 + i, 10 - i * 0.9}, {3.0, 0.0 + i + 0.02, 11.2 - i * 0.9}, stone);
  m.box({-7, 3, -4}, {7, 9, 4}, red);
  window(m, {0, 5.4, 4}, {0, 0, 1}, 2.6, 4.4, kDoor);
  for (double x : {-4.5, 4.5}) window(m, {x, 6, 4}, {0, 0, 1}, 1.6, 2.2, {0.3, 0.1, 0.08});
  for (int i = 0; i < 6; ++i) {
    // Columns stand at x = -9, -5.4, -1.8, 1.8, 5.4 and 9 along front and back. With two more at
    // either end this makes 16, from the top terrace at y = 3 to the roof's underside at 9.
    const double x = -9.0 + 18.0 * i / 5;
    for (double z : {-5.6, 5.6}) m.prism(x, z, 3, 9, 0.5, 0.45, 6, column);
  }
  for (double x : {-9.0, 9.0})
    for (double z : {-1.9, 1.9}) m.prism(x, z, 3, 9, 0.5, 0.45, 6, column);
  hipped(m, 22.5, 15, 9, 13, 3, 12.5, tiles, true);
  m.box({-5, 12.3, -2.8}, {5, 15, 2.8}, red);
  hipped(m, 14.5, 9, 15, 5, 0.6, 18.3, tiles, true);
  m.prism(0, 0, 18.3, 19.3, 0.8, 0.5, 6, gold);
  m.prism(0, 0, 19.3, 21.3, 0.35, 0.0, 6, gold);
}

void chapel(MeshBuilder& m) {
  const Rgb wall{0.94, 0.91, 0.84}, roof{0.62, 0.3, 0.2}, spire{0.3, 0.33, 0.4};
  m.box({-3.6, -2.5, -7}, {3.6, 0.4, 7}, kFoundation);
  m.box({-3.5, 0.4, -6.5}, {3.5, 6.5, 6.5}, wall);
  for (double sz : {-1.0, 1.0})
    m.triFacing({-3.5, 6.5, sz * 6.5}, {3.5, 6.5, sz * 6.5}, {0, 10, sz * 6.5}, {0, 0, sz}, wall);
  for (double sx : {-1.0, 1.0}) {
    // The slopes run parallel to the gables: the roof is at 10.1 - |x| and the gable at 10 - |x|,
    // so the roof stays 0.1 m clear of the wall's edge.
    const V3 a{sx * 4.1, 6.0, -7.1}, b{sx * 4.1, 6.0, 7.1}, c{0, 10.1, 7.1}, d{0, 10.1, -7.1};
    m.triFacing(a, b, c, {sx, 1, 0}, roof);
    m.triFacing(a, c, d, {sx, 1, 0}, roof);
  }
  for (int i = 0; i < 4; ++i) {
    const double z = -4.8 + i * 3.2;
    for (double sx : {-1.0, 1.0}) window(m, {sx * 3.5, 3.6, z}, {sx, 0, 0}, 0.9, 2.4, kWindow);
  }
  // The bell tower at the front, its spire on top of it.
  const double towerZ0 = 6.5, towerZ1 = 10.9, towerTop = 14.5;
  m.box({-2.2, -2.5, towerZ0}, {2.2, towerTop, towerZ1}, wall);
  window(m, {0, 1.3, towerZ1}, {0, 0, 1}, 1.6, 2.6, kDoor);
  for (double y : {9.0, 12.5}) window(m, {0, y, towerZ1}, {0, 0, 1}, 1.0, 1.6, kWindow);
  // The spire's base is 5 m wide on a 4.4 m tower, so its overhang can be seen from below and
  // takes an underside. It is centred on the tower, at z = 8.7, not on the nave.
  hipped(m, 5.0, 5.0, towerTop, 0.0, 0.0, 21.0, spire, true, 0.0, (towerZ0 + towerZ1) / 2.0);
}

void waterTower(MeshBuilder& m) {
  const Rgb tank{0.78, 0.82, 0.86}, roof{0.5, 0.55, 0.6};
  // The legs lean inwards and end at 14.2, which is 0.2 m inside the tank, so their open tops are
  // covered.
  for (double sx : {-1.0, 1.0})
    for (double sz : {-1.0, 1.0}) m.beam({sx * 2.8, -0.5, sz * 2.8}, {sx * 1.9, 14.2, sz * 1.9}, 0.35, kSteel);
  m.beam({-2.5, 7, -2.5}, {2.5, 7, 2.5}, 0.15, kSteel);
  m.beam({2.5, 7, -2.5}, {-2.5, 7, 2.5}, 0.15, kSteel);
  m.prism(0, 0, 14, 19.5, 3.3, 3.3, 10, tank, 0.0, true);
  m.prism(0, 0, 19.5, 21.5, 3.5, 0.0, 10, roof);
}

void silo(MeshBuilder& m) {
  m.prism(0, 0, -0.5, 12, 2.6, 2.6, 10, {0.72, 0.75, 0.78});
  // The roof starts 0.1 m wider than the body and ends in a small flat cap, because its top radius
  // is not zero.
  m.prism(0, 0, 12, 14, 2.7, 0.4, 10, {0.55, 0.58, 0.62});
}

void bridge(MeshBuilder& m) {
  const double L = 30.0;  // half length along z
  // Deck: asphalt on top, concrete sides, girders under it; a walk on each side with railings.
  m.quad({-4.2, 0, -L}, {-4.2, 0, L}, {4.2, 0, L}, {4.2, 0, -L}, kAsphalt);
  for (int i = 0; i < 10; ++i) {
    // Marks of 3 m with 3 m gaps run from z = -27 to 30. One end has a gap and the other a mark,
    // so the pattern goes on when bridges stand end to end the same way round.
    const double z = -L + 3.0 + i * 6.0;
    m.quad({-0.12, 0.02, z}, {-0.12, 0.02, z + 3.0}, {0.12, 0.02, z + 3.0}, {0.12, 0.02, z}, {0.9, 0.9, 0.85});
  }
  for (double sx : {-1.0, 1.0}) {
    m.box({sx > 0 ? 4.2 : -5.8, -1.3, -L}, {sx > 0 ? 5.8 : -4.2, 0.25, L}, kConcrete, true);
    // The girder stops 1 cm under the deck, so that its top does not share the asphalt's plane.
    m.box({sx > 0 ? 3.6 : -4.4, -2.6, -L}, {sx > 0 ? 4.4 : -3.6, -0.01, L}, kConcrete * 0.85, true);
    for (int i = 0; i <= 12; ++i) {
      const double z = -L + i * 5.0;
      m.box({sx * 5.5 - 0.08, 0.25, z - 0.08}, {sx * 5.5 + 0.08, 1.35, z + 0.08}, kSteel);
    }
    m.beam({sx * 5.5, 1.3, -L}, {sx * 5.5, 1.3, L}, 0.14, {0.75, 0.75, 0.72});
    m.beam({sx * 5.5, 0.8, -L}, {sx * 5.5, 0.8, L}, 0.08, kSteel);
  }
  m.quad({-4.2, -0.01, -L}, {4.2, -0.01, -L}, {4.2, -0.01, L}, {-4.2, -0.01, L}, kConcrete * 0.6);
  // Two supports go from the girders' underside at -2.6 down to -16, so they meet a bed that lies
  // up to 16 m below the deck.
  for (double z : {-11.0, 11.0}) m.box({-4.5, -16, z - 1.2}, {4.5, -2.6, z + 1.2}, kConcrete * 0.9);
}

void pier(MeshBuilder& m) {
  // Along +z from the quay (z = 0) out to z = 46, with a T-head.
  for (int b = 0; b < 8; ++b) {
    const double z0 = b * 5.0, z1 = z0 + 5.0;
    m.quad({-3, 0, z0}, {-3, 0, z1}, {3, 0, z1}, {3, 0, z0}, kWood * (b % 2 ? 0.92 : 1.0));
  }
  m.quad({-8, 0, 40}, {-8, 0, 47}, {8, 0, 47}, {8, 0, 40}, kWood * 0.96);
  for (double sx : {-1.0, 1.0}) {
    m.quadFacing({sx * 3, 0, 0}, {sx * 3, 0, 40}, {sx * 3, -0.5, 40}, {sx * 3, -0.5, 0}, {sx, 0, 0}, kDarkWood);
    for (int i = 0; i <= 8; ++i)
      m.box({sx * 2.8 - 0.25, -9, i * 5.0 - 0.25}, {sx * 2.8 + 0.25, -0.02, i * 5.0 + 0.25}, kDarkWood);
    for (double z : {41.0, 46.5}) m.box({sx * 7.6 - 0.25, -9, z - 0.25}, {sx * 7.6 + 0.25, -0.02, z + 0.25}, kDarkWood);
    // prism takes z before the heights: these posts stand at z = 5, 15, 25 and 35, from y = 0 to
    // 0.6.
    for (int i = 1; i < 8; i += 2) m.prism(sx * 2.6, i * 5.0, 0, 0.6, 0.2, 0.2, 5, {0.2, 0.2, 0.22});
  }
  m.quad({-8, -0.5, 47}, {8, -0.5, 47}, {8, 0, 47}, {-8, 0, 47}, kDarkWood);
}

void boat(MeshBuilder& m) {
  // A fishing boat 9 m long, bow to +z, the waterline at y = 0.
  const Rgb hull = kWhite, deck{0.6, 0.48, 0.34}, stripe{0.8, 0.8, 0.8};
  const V3 top[5] = {{-1.6, 0.9, -4.4}, {1.6, 0.9, -4.4}, {1.7, 0.9, 1.8}, {0.0, 1.1, 4.6}, {-1.7, 0.9, 1.8}};
  // The lower outline matches the upper one point for point, starting at the stern, so one index
  // joins the two. No face closes the bottom, which lies under the waterline.
  const V3 bot[5] = {{-1.2, -0.7, -4.2}, {1.2, -0.7, -4.2}, {1.1, -0.7, 1.6}, {0.0, -0.5, 4.1}, {-1.1, -0.7, 1.6}};
  for (int i = 0; i < 5; ++i) {
    const int j = (i + 1) % 5;
    const V3 mid = (top[i] + top[j]) * 0.5;
    const V3 out{mid.x, 0.0, mid.z * 0.5};
    m.triFacing(top[i], top[j], bot[j], out, hull);
    m.triFacing(top[i], bot[j], bot[i], out, hull);
    // a painted band just above the water
    const V3 a = bot[i] + (top[i] - bot[i]) * 0.45, b = bot[j] + (top[j] - bot[j]) * 0.45;
    // The band covers 45 to 60 % of the hull's height, y = 0.02 to 0.26 along the sides. `out` is
    // not a unit vector here: 0.02 of it moves the band 4.4 cm at the stern and about 3.5 cm at
    // the sides, which keeps it clear of the hull.
    const V3 a2 = bot[i] + (top[i] - bot[i]) * 0.6, b2 = bot[j] + (top[j] - bot[j]) * 0.6;
    m.triFacing(a + out * 0.02, b + out * 0.02, b2 + out * 0.02, out, stripe * 0.35);
    m.triFacing(a + out * 0.02, b2 + out * 0.02, a2 + out * 0.02, out, stripe * 0.35);
  }
  m.triFacing(top[0], top[1], top[2], {0, 1, 0}, deck);
  m.triFacing(top[0], top[2], top[4], {0, 1, 0}, deck);
  m.triFacing(top[4], top[2], top[3], {0, 1, 0}, deck);
  m.box({-1.1, 0.9, -3.2}, {1.1, 2.7, -0.6}, kWhite * 0.95);
  window(m, {0, 2.1, -0.6}, {0, 0, 1}, 1.6, 0.7, kWindow);
  for (double sx : {-1.0, 1.0}) window(m, {sx * 1.1, 2.1, -1.9}, {sx, 0, 0}, 1.4, 0.6, kWindow);
  m.box({-1.2, 2.7, -3.3}, {1.2, 2.85, -0.5}, {0.3, 0.3, 0.32});
  m.beam({0, 2.8, -1.5}, {0, 6.5, -1.5}, 0.12, kSteel);
}

void fence(MeshBuilder& m) {
  // 10 m along x from -5 to 5; the next section brings the last post.
  for (int i = 0; i < 4; ++i) {
    const double x = -5.0 + i * 2.5;
    // Posts stand at x = -5, -2.5, 0 and 2.5 and go 0.4 m into the ground. A section with none
    // after it ends in bare rails at x = 5.
    m.box({x - 0.08, -0.4, -0.08}, {x + 0.08, 1.3, 0.08}, kWood * 0.85);
  }
  for (double y : {0.55, 1.05}) m.box({-5.0, y - 0.05, -0.04}, {5.0, y + 0.05, 0.04}, kWood, true);
}

// The lowest point is at 0.35 - 0.85 * 0.75 = -0.29, so the boulder sits in the ground and not on
// it.
void rock(MeshBuilder& m) { blob(m, {0.0, 0.35, 0.0}, {1.0, 0.75, 0.9}, kStone, 3); }

void car(MeshBuilder& m) {
  // The body hangs 0.35 m above the road, so its underside is closed. The wheels reach down to y =
  // 0, the height the car stands on.
  m.box({-0.9, 0.35, -2.1}, {0.9, 1.05, 2.1}, kWhite, true);
  m.box({-0.8, 1.05, -1.1}, {0.8, 1.6, 0.9}, kWhite * 0.9);
  window(m, {0, 1.33, 0.9}, {0, 0, 1}, 1.4, 0.42, kWindow);
  window(m, {0, 1.33, -1.1}, {0, 0, -1}, 1.4, 0.42, kWindow);
  for (double sx : {-1.0, 1.0}) window(m, {sx * 0.8, 1.33, -0.1}, {sx, 0, 0}, 1.7, 0.4, kWindow);
  for (double sx : {-0.95, 0.95})
    for (double sz : {-1.3, 1.3}) m.box({sx - 0.15, 0.0, sz - 0.35}, {sx + 0.15, 0.7, sz + 0.35}, {0.12, 0.12, 0.12});
}

void tank(MeshBuilder& m) {
  const Rgb olive{0.36, 0.39, 0.23}, track{0.18, 0.18, 0.16};
  for (double sx : {-1.0, 1.0}) m.box({sx * 1.75 - 0.5, 0.0, -3.3}, {sx * 1.75 + 0.5, 1.0, 3.3}, track);
  m.box({-1.35, 0.5, -3.1}, {1.35, 1.6, 3.2}, olive);
  // The first two numbers are x and z, so -0.3 sets the turret back, not down.
  m.prism(0, -0.3, 1.6, 2.5, 1.45, 1.2, 7, olive * 0.95);
  // The gun starts at z = 0.8, inside the turret, whose front is at about 1.02 at that height, so
  // the open end does not show.
  m.beam({0, 2.05, 0.8}, {0, 2.15, 5.4}, 0.22, olive * 0.8);
}

void crane(MeshBuilder& m) {
  const Rgb yellow{0.92, 0.7, 0.14};
  for (double sx : {-1.0, 1.0})
    for (double sz : {-1.0, 1.0}) m.beam({sx * 3.5, -0.5, sz * 3.5}, {sx * 1.4, 13, sz * 1.4}, 0.45, yellow);
  m.box({-2.0, 13, -2.0}, {2.0, 16, 2.0}, yellow * 0.95);
  window(m, {0, 14.8, 2.0}, {0, 0, 1}, 2.6, 1.2, kWindow);
  m.beam({0, 16, -5}, {0, 21, 22}, 0.7, yellow);
  m.beam({0, 16, -5}, {0, 19, -5}, 0.5, yellow);
  m.box({-1.5, 14.5, -8.0}, {1.5, 16.5, -5.0}, kConcrete * 0.8);
  // At z = 20 the boom is at 16 + 5 * 25 / 27 = 20.6, which is where the cable begins; a change to
  // the boom has to move the cable's top too.
  m.beam({0, 20.6, 20}, {0, 9, 20}, 0.06, {0.15, 0.15, 0.15});
}

void lighthouse(MeshBuilder& m) {
  const Rgb white{0.95, 0.95, 0.93}, red{0.78, 0.14, 0.12};
  m.box({-3.5, -2, -3.5}, {3.5, 0.5, 3.5}, kStone);
  for (int i = 0; i < 4; ++i) {
    const double y0 = 0.5 + i * 4.5, y1 = y0 + 4.5;
    // A band starts with the radius the one below ended on: 2.3, 2.08, 1.86, 1.64, and 1.42 at the
    // top. The turn of 22.5 is half a step of eight sides, which sets flat sides towards the axes.
    m.prism(0, 0, y0, y1, 2.3 - i * 0.22, 2.3 - (i + 1) * 0.22, 8, i % 2 ? red : white, 22.5);
  }
  // The gallery reaches 0.58 m beyond the tower's top, so it needs an underside.
  m.prism(0, 0, 18.5, 19.0, 2.0, 2.0, 8, {0.2, 0.2, 0.2}, 22.5, true);
  m.prism(0, 0, 19.0, 21.0, 1.3, 1.3, 8, {0.95, 0.9, 0.55}, 22.5);
  m.prism(0, 0, 21.0, 23.0, 1.6, 0.0, 8, red, 22.5);
}

void hangar(MeshBuilder& m) {
  // 24 m wide (x), 30 m deep (z), an arched roof 11 m high; the door faces +z.
  const Rgb skin{0.6, 0.64, 0.58};
  const int seg = 8;
  std::vector<V3> arch;
  for (int i = 0; i <= seg; ++i) {
    const double a = kPi * i / seg;
    arch.push_back({-12.0 * std::cos(a), std::max(0.0, 11.0 * std::sin(a)), 0});
  }
  for (int i = 0; i < seg; ++i) {
    const V3 a0{arch[i].x, arch[i].y, -15}, a1{arch[i + 1].x, arch[i + 1].y, -15};
    const V3 b0{arch[i].x, arch[i].y, 15}, b1{arch[i + 1].x, arch[i + 1].y, 15};
    const V3 out{(arch[i].x + arch[i + 1].x) / 2, (arch[i].y + arch[i + 1].y) / 2 + 0.01, 0};
    const Rgb c = skin * (i % 2 ? 0.95 : 1.0);
    m.triFacing(a0, a1, b1, out, c);
    m.triFacing(a0, b1, b0, out, c);
    for (double sz : {-1.0, 1.0})
      m.triFacing({0, 0, sz * 15}, {arch[i].x, arch[i].y, sz * 15}, {arch[i + 1].x, arch[i + 1].y, sz * 15}, {0, 0, sz},
                  skin * 0.9);
  }
  // The door's upper corners, at x = 7 and y = 8.4, only just fit: the arch's straight pieces are
  // at about 8.69 there, so a wider or taller door has little room.
  window(m, {0, 4.2, 15}, {0, 0, 1}, 14, 8.4, {0.25, 0.27, 0.28});
  m.box({-12.3, -2.5, -15.3}, {12.3, 0.2, 15.3}, kFoundation);
}

void summitCairn(MeshBuilder& m) {
  m.prism(0, 0, -0.5, 2.2, 1.8, 0.5, 6, kStone * 0.9);
  m.beam({0, 2.0, 0}, {0, 9.5, 0}, 0.22, {0.75, 0.15, 0.12});
  m.box({-0.9, 6.5, -0.1}, {0.9, 7.7, 0.1}, {0.95, 0.9, 0.2});
}

// These are the numbers of shedShape in writePropMeshes, which makes the roof. Change both, or the
// roof no longer fits the walls.
void shed(MeshBuilder& m) {
  // A warehouse 20 x 12 with a shallow roof and a big door at +z (walls white for the material).
  HouseShape s{20.0, 12.0, 7.0, 1.4, 1, true, false};
  houseBody(m, s);
}

void container(MeshBuilder& m) {
  // 2.4 x 2.6 x 6 m standing on y = 0, ribbed sides (white: the material is its paint).
  m.box({-1.2, 0, -3}, {1.2, 2.6, 3}, kWhite);
  for (int i = 1; i < 12; ++i) {
    // The eleven ribs a side, from z = -2.5 to 2.5, are flat panes 5 cm off the wall, not solid
    // parts.
    const double z = -3 + i * 0.5;
    for (double sx : {-1.0, 1.0}) window(m, {sx * 1.2, 1.3, z}, {sx, 0, 0}, 0.12, 2.4, kWhite * 0.8);
  }
  window(m, {0, 1.3, 3}, {0, 0, 1}, 2.2, 2.4, kWhite * 0.85);
}

void crate(MeshBuilder& m) {
  m.box({-0.75, 0, -0.75}, {0.75, 1.5, 0.75}, kWood);
  // The same sign serves x in the first call and z in the second, so two rounds put a plank on
  // four sides.
  for (double sx : {-1.0, 1.0}) {
    window(m, {sx * 0.75, 0.75, 0}, {sx, 0, 0}, 1.3, 0.15, kDarkWood);
    window(m, {0, 0.75, sx * 0.75}, {0, 0, sx}, 1.3, 0.15, kDarkWood);
  }
}

// Passes `error` and `ok` on by reference, so a failure recorded in one call is still there after
// the next.
void write(const std::string& folder, const std::string& name, const std::function<void(MeshBuilder&)>& build,
           const std::string& what, std::string& error, bool& ok) {
  writeMeshFile(folder, "prop_" + name + ".obj", build, what, error, ok);
}

}  // namespace

bool writePropMeshes(const std::string& folder, std::string& error) {
  std::error_code ec;
  // With an error_code this does not throw. If the folder cannot be made, the files below cannot
  // be opened, and that is what gets reported.
  std::filesystem::create_directories(folder, ec);
  bool ok = true;
  // Walls and roof are written separately from the same shape, so a change here reaches both; only
  // the shed's walls hold their own copy.
  const HouseShape small{8.0, 6.5, 5.0, 3.0, 1, false, true};
  const HouseShape tall{9.0, 7.5, 7.6, 3.4, 2, false, true};
  const HouseShape longHouse{14.0, 7.0, 5.0, 3.2, 1, false, true};
  const HouseShape barn{16.0, 10.0, 6.5, 4.5, 1, true, false};
  const HouseShape barracks{22.0, 8.0, 4.0, 1.8, 1, false, false};
  const HouseShape shedShape{20.0, 12.0, 7.0, 1.4, 1, true, false};
  write(folder, "tree_pine", pine, "a conifer, 10.6 m", error, ok);
  write(folder, "tree_oak", oak, "a broadleaf tree, 9 m", error, ok);
  write(folder, "tree_poplar", poplar, "a poplar, 14 m", error, ok);
  write(folder, "bush", bush, "a bush", error, ok);
  // The lambda holds the shape by reference, which is enough because it is called before write
  // returns.
  write(
      folder, "house_small", [&](MeshBuilder& m) { houseBody(m, small); }, "a small house's walls", error, ok);
  write(
      folder, "roof_small", [&](MeshBuilder& m) { gableRoof(m, small); }, "a small house's roof", error, ok);
  write(
      folder, "house_tall", [&](MeshBuilder& m) { houseBody(m, tall); }, "a two-storey house's walls", error, ok);
  write(
      folder, "roof_tall", [&](MeshBuilder& m) { gableRoof(m, tall); }, "a two-storey house's roof", error, ok);
  write(
      folder, "house_long", [&](MeshBuilder& m) { houseBody(m, longHouse); }, "a long farmhouse's walls", error, ok);
  write(
      folder, "roof_long", [&](MeshBuilder& m) { gableRoof(m, longHouse); }, "a long farmhouse's roof", error, ok);
  write(
      folder, "barn", [&](MeshBuilder& m) { houseBody(m, barn); }, "a barn's walls", error, ok);
  write(
      folder, "roof_barn", [&](MeshBuilder& m) { gableRoof(m, barn); }, "a barn's roof", error, ok);
  write(
      folder, "barracks", [&](MeshBuilder& m) { houseBody(m, barracks); }, "barracks' walls", error, ok);
  write(
      folder, "roof_barracks", [&](MeshBuilder& m) { gableRoof(m, barracks); }, "barracks' roof", error, ok);
  write(folder, "shed", shed, "a warehouse's walls", error, ok);
  write(
      folder, "roof_shed", [&](MeshBuilder& m) { gableRoof(m, shedShape); }, "a warehouse's roof", error, ok);
  write(folder, "temple", temple, "the temple", error, ok);
  write(folder, "chapel", chapel, "a village chapel", error, ok);
  write(folder, "water_tower", waterTower, "a water tower", error, ok);
  write(folder, "silo", silo, "a farm silo", error, ok);
  write(folder, "bridge", bridge, "a road bridge 60 m long, deck top at y = 0", error, ok);
  write(folder, "pier", pier, "a wooden pier 47 m long from the quay", error, ok);
  write(folder, "boat", boat, "a fishing boat, waterline at y = 0", error, ok);
  write(folder, "fence", fence, "a fence section 10 m long", error, ok);
  write(folder, "rock", rock, "a boulder about 2 m across", error, ok);
  write(folder, "car", car, "a car body", error, ok);
  write(folder, "tank", tank, "a tank", error, ok);
  write(folder, "crane", crane, "a harbour crane", error, ok);
  write(folder, "lighthouse", lighthouse, "a lighthouse", error, ok);
  write(folder, "hangar", hangar, "an arched hangar 24 x 30 m", error, ok);
  write(folder, "summit_cairn", summitCairn, "a summit cairn with a flag", error, ok);
  write(folder, "container", container, "a shipping container", error, ok);
  write(folder, "crate", crate, "a wooden crate", error, ok);
  return ok;
}

}  // namespace mapgen
