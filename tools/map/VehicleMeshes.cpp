#include "tools/map/VehicleMeshes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "tools/map/Geometry.h"
#include "tools/map/MeshBuilder.h"

namespace mapgen {
namespace {

const Rgb kPaint{1.0, 1.0, 1.0};
const Rgb kGlass{0.13, 0.17, 0.24};
const Rgb kTintedGlass{0.05, 0.06, 0.08};
const Rgb kScreenGlass{0.3, 0.4, 0.5};
const Rgb kTyre{0.09, 0.09, 0.1};
const Rgb kRim{0.66, 0.68, 0.7};
const Rgb kUnderbody{0.14, 0.14, 0.15};
const Rgb kTrim{0.2, 0.2, 0.22};
const Rgb kChrome{0.8, 0.82, 0.85};
const Rgb kHeadlamp{1.0, 0.97, 0.8};
const Rgb kTaillamp{0.82, 0.07, 0.05};
const Rgb kAmber{1.0, 0.62, 0.1};
const Rgb kPlate{0.93, 0.91, 0.82};
const Rgb kSirenRed{0.95, 0.1, 0.08};
const Rgb kSirenBlue{0.1, 0.3, 1.0};
const Rgb kPoliceBlue{0.1, 0.16, 0.42};
const Rgb kDeckGrey{0.13, 0.13, 0.14};
const Rgb kPadYellow{0.98, 0.8, 0.12};
const Rgb kAntifouling{0.55, 0.14, 0.11};
const Rgb kNavy{0.1, 0.14, 0.3};
const Rgb kShipDeck{0.32, 0.42, 0.37};
const Rgb kMetal{0.45, 0.47, 0.5};

// --- building blocks ----------------------------------------------------------------------------------------------

// One cross-section of a lofted body: its outline's points (x, y) at z, going bottom left, bottom right, up the right
// side, along the top to the left and down the left side; every section of a loft has as many points. Two sections
// at the same z make a step (a wheel arch's wall, a bumper's face).
struct LoftSection {
  double z;
  std::vector<std::pair<double, double>> outline;
};

// The colour of band `band` (the face between outline points band and band + 1) between sections `step` and
// step + 1; nothing leaves that face open.
using LoftColour = std::function<std::optional<Rgb>(std::size_t band, std::size_t step)>;

V3 loftPoint(const LoftSection& s, std::size_t i) { return {s.outline[i].first, s.outline[i].second, s.z}; }

void loftCap(MeshBuilder& m, const LoftSection& s, double facing, Rgb colour) {
  V3 centre{0, 0, s.z};
  for (const auto& [x, y] : s.outline) centre = centre + V3{x, y, 0} * (1.0 / static_cast<double>(s.outline.size()));
  for (std::size_t i = 0; i < s.outline.size(); ++i)
    m.triFacing(centre, loftPoint(s, i), loftPoint(s, (i + 1) % s.outline.size()), {0, 0, facing}, colour);
}

// The outline's turn makes every band face outwards (the bottom band down, the right side to +x), so the quads are
// laid without a facing test; equal sections give zero-area faces that the builder drops.
void loft(MeshBuilder& m, const std::vector<LoftSection>& s, const LoftColour& colour, std::optional<Rgb> rearCap,
          std::optional<Rgb> frontCap) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const std::size_t n = s[i].outline.size();
    for (std::size_t j = 0; j < n; ++j) {
      const std::optional<Rgb> c = colour(j, i);
      if (!c) continue;
      const std::size_t k = (j + 1) % n;
      m.quad(loftPoint(s[i], j), loftPoint(s[i], k), loftPoint(s[i + 1], k), loftPoint(s[i + 1], j), *c);
    }
  }
  if (rearCap) loftCap(m, s.front(), -1.0, *rearCap);
  if (frontCap) loftCap(m, s.back(), 1.0, *frontCap);
}

// A patch of the quad face a-b-c-d (a to b its bottom edge, d to c its top edge), u0..u1 along and v0..v1 up,
// lifted off the face along `out` so that it draws over it.
void facePatch(MeshBuilder& m, V3 a, V3 b, V3 c, V3 d, double u0, double u1, double v0, double v1, V3 out, Rgb colour,
               double lift = 0.015) {
  const V3 up = unit(out) * lift;
  auto at = [&](double u, double v) {
    const V3 lo = a + (b - a) * u, hi = d + (c - d) * u;
    return lo + (hi - lo) * v + up;
  };
  m.quadFacing(at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1), out, colour);
}

// A rectangle on the plane x = `x` facing `side` (+1 right, -1 left).
void sidePanel(MeshBuilder& m, double x, double side, double z0, double z1, double y0, double y1, Rgb colour,
               double lift = 0.015) {
  const double px = x + side * lift;
  m.quadFacing({px, y0, z0}, {px, y0, z1}, {px, y1, z1}, {px, y1, z0}, {side, 0, 0}, colour);
}

// A rectangle on the plane z = `z` facing `end` (+1 forward, -1 back).
void endPanel(MeshBuilder& m, double z, double end, double x0, double x1, double y0, double y1, Rgb colour,
              double lift = 0.015) {
  const double pz = z + end * lift;
  m.quadFacing({x0, y0, pz}, {x1, y0, pz}, {x1, y1, pz}, {x0, y1, pz}, {0, 0, end}, colour);
}

// A rectangle lying on the plane y = `y`, facing up.
void deckPanel(MeshBuilder& m, double x0, double x1, double z0, double z1, double y, Rgb colour) {
  m.quadFacing({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, {0, 1, 0}, colour);
}

// A landing pad's "H" lying on y, centred on (x, z), its legs along z (it reads upright from behind the vehicle).
void landingH(MeshBuilder& m, double x, double z, double y, double length, double span, double stroke, Rgb colour) {
  deckPanel(m, x - span / 2, x - span / 2 + stroke, z - length / 2, z + length / 2, y, colour);
  deckPanel(m, x + span / 2 - stroke, x + span / 2, z - length / 2, z + length / 2, y, colour);
  deckPanel(m, x - span / 2 + stroke, x + span / 2 - stroke, z - stroke / 2, z + stroke / 2, y, colour);
}

// A flat ring lying on y around (x, z).
void deckRing(MeshBuilder& m, double x, double z, double y, double inner, double outer, int segments, Rgb colour) {
  for (int i = 0; i < segments; ++i) {
    const double a0 = 2.0 * kPi * i / segments, a1 = 2.0 * kPi * (i + 1) / segments;
    const V3 i0{x + inner * std::sin(a0), y, z + inner * std::cos(a0)},
        i1{x + inner * std::sin(a1), y, z + inner * std::cos(a1)};
    const V3 o0{x + outer * std::sin(a0), y, z + outer * std::cos(a0)},
        o1{x + outer * std::sin(a1), y, z + outer * std::cos(a1)};
    m.quadFacing(i0, o0, o1, i1, {0, 1, 0}, colour);
  }
}

// A box section with a chamfered roof: the sides straight up to ySide, the roof `chamfer` narrower at yTop.
LoftSection chamferedSection(double z, double halfWidth, double y0, double ySide, double yTop, double chamfer) {
  return {z,
          {{-halfWidth, y0},
           {halfWidth, y0},
           {halfWidth, ySide},
           {halfWidth - chamfer, yTop},
           {-halfWidth + chamfer, yTop},
           {-halfWidth, ySide}}};
}

// Sections from z0 to z1 whose bottom lifts to archTop over each wheel arch (centre z, half length); `top(z)` gives
// the top line, which `shape(z, bottom, top)` turns into a section.
std::vector<LoftSection> archedSections(double z0, double z1, double bottom, double archTop,
                                        const std::vector<std::pair<double, double>>& arches,
                                        const std::vector<double>& knots,
                                        const std::function<LoftSection(double, double)>& shape) {
  struct Knot {
    double z;
    int arch;  // +1 where an arch starts (going forward), -1 where it ends
  };
  std::vector<Knot> all{{z0, 0}, {z1, 0}};
  for (const auto& [centre, half] : arches) {
    all.push_back({centre - half, 1});
    all.push_back({centre + half, -1});
  }
  for (double k : knots) all.push_back({k, 0});
  std::stable_sort(all.begin(), all.end(), [](const Knot& a, const Knot& b) { return a.z < b.z; });
  std::vector<LoftSection> out;
  bool inArch = false;
  for (const Knot& k : all) {
    if (k.arch != 0) {
      out.push_back(shape(k.z, inArch ? archTop : bottom));
      inArch = k.arch > 0;
    }
    out.push_back(shape(k.z, inArch ? archTop : bottom));
  }
  return out;
}

// --- wheels -------------------------------------------------------------------------------------------------------

// A tyre with a recessed rim on both faces (the same mesh serves both sides of a vehicle). The tread alternates two
// shades and the rim its spokes, so that a turning wheel shows it turns.
void roadWheel(MeshBuilder& m, double r, double width) {
  const int n = 10;
  const double hw = width / 2, rimR = r * 0.62, recess = std::min(0.04, width * 0.18);
  auto ring = [&](double x, double radius, int i) {
    const double a = 2.0 * kPi * i / n;
    return V3{x, radius * std::cos(a), radius * std::sin(a)};
  };
  for (int i = 0; i < n; ++i) {
    const double mid = 2.0 * kPi * (i + 0.5) / n;
    const V3 radial{0, std::cos(mid), std::sin(mid)};
    m.quadFacing(ring(-hw, r, i), ring(hw, r, i), ring(hw, r, i + 1), ring(-hw, r, i + 1), radial,
                 kTyre * (i % 2 ? 1.0 : 1.35));
    for (double s : {-1.0, 1.0}) {
      const V3 side{s, 0, 0};
      const double face = s * hw, rim = s * (hw - recess);
      m.quadFacing(ring(face, r, i), ring(face, rimR, i), ring(face, rimR, i + 1), ring(face, r, i + 1), side,
                   kTyre * 1.2);
      m.quadFacing(ring(face, rimR, i), ring(rim, rimR, i), ring(rim, rimR, i + 1), ring(face, rimR, i + 1),
                   radial * -1.0, kRim * 0.5);
      m.triFacing({rim, 0, 0}, ring(rim, rimR, i), ring(rim, rimR, i + 1), side, i % 2 == 0 ? kRim * 0.55 : kRim);
    }
  }
}

// --- cars ---------------------------------------------------------------------------------------------------------

struct CarShape {
  double length, width, height;          // m over the body
  double wheelFront, wheelRear, wheelR;  // wheel centres' z and the wheels' radius
  double clearance;                      // the sills' height above the ground
  double bonnetY, beltY, bootY;          // the top line: the bonnet's front edge, the waist, the boot's rear edge
  double cabinRear, cabinFront;          // z where the rear window and the windscreen meet the waist
  double roofRear, roofFront;            // z of the roof's ends
  double roofInset;                      // how much narrower the roof is on each side
  Rgb glass, trim;
};

void carBody(MeshBuilder& m, const CarShape& s) {
  const double hl = s.length / 2, hw = s.width / 2, end = hl - 0.06;  // the bumpers take the last 6 cm
  const double archHalf = s.wheelR + 0.1, archTop = 2.0 * s.wheelR + 0.14;
  // The top line: boot edge, waist under the cabin, bonnet edge.
  auto top = [&](double z) {
    if (z <= s.cabinRear) return lerp(s.bootY, s.beltY, (z + end) / (s.cabinRear + end));
    if (z >= s.cabinFront) return lerp(s.beltY, s.bonnetY, (z - s.cabinFront) / (end - s.cabinFront));
    return s.beltY;
  };
  auto shape = [&](double z, double y0) {
    const double y1 = top(z), lift = std::fabs(z) > end - 0.01 ? 0.05 : 0.0;
    return LoftSection{z, {{-hw, y0 + lift}, {hw, y0 + lift}, {hw, y1}, {-hw, y1}}};
  };
  const std::vector<LoftSection> body =
      archedSections(-end, end, s.clearance, archTop, {{s.wheelRear, archHalf}, {s.wheelFront, archHalf}},
                     {s.cabinRear, s.cabinFront}, shape);
  loft(
      m, body, [](std::size_t band, std::size_t) { return band == 0 ? kUnderbody : kPaint; }, kPaint, kPaint);

  // The cabin: a frustum from the waist to the roof, glass set in each face.
  const double bw = hw - 0.04, rw = hw - s.roofInset, yb = s.beltY - 0.03, yr = s.height;
  const V3 rearLeft{-bw, yb, s.cabinRear}, rearRight{bw, yb, s.cabinRear}, frontRight{bw, yb, s.cabinFront},
      frontLeft{-bw, yb, s.cabinFront};
  const V3 roofRearLeft{-rw, yr, s.roofRear}, roofRearRight{rw, yr, s.roofRear}, roofFrontRight{rw, yr, s.roofFront},
      roofFrontLeft{-rw, yr, s.roofFront};
  const V3 centre{0, (yb + yr) / 2, (s.cabinRear + s.cabinFront) / 2};
  auto face = [&](V3 a, V3 b, V3 c, V3 d) {
    const V3 out = (a + b + c + d) * 0.25 - centre;
    m.quadFacing(a, b, c, d, out, kPaint);
    return out;
  };
  face(roofRearLeft, roofRearRight, roofFrontRight, roofFrontLeft);
  const V3 front = face(frontLeft, frontRight, roofFrontRight, roofFrontLeft);
  facePatch(m, frontLeft, frontRight, roofFrontRight, roofFrontLeft, 0.05, 0.95, 0.07, 0.93, front, s.glass);
  const V3 rear = face(rearRight, rearLeft, roofRearLeft, roofRearRight);
  facePatch(m, rearRight, rearLeft, roofRearLeft, roofRearRight, 0.08, 0.92, 0.1, 0.9, rear, s.glass);
  for (double side : {-1.0, 1.0}) {
    const V3 a{side * bw, yb, s.cabinRear}, b{side * bw, yb, s.cabinFront}, c{side * rw, yr, s.roofFront},
        d{side * rw, yr, s.roofRear};
    const V3 out = face(a, b, c, d);
    facePatch(m, a, b, c, d, 0.1, 0.48, 0.12, 0.88, out, s.glass);
    facePatch(m, a, b, c, d, 0.53, 0.9, 0.12, 0.88, out, s.glass);
  }

  // Front: lamps at the corners, the grille between, the bumper and its plate under them.
  const double lampTop = s.bonnetY - 0.04, lampBottom = s.bonnetY - 0.17;
  for (double side : {-1.0, 1.0}) {
    endPanel(m, end, 1, side * (hw - 0.08), side * (hw - 0.42), lampBottom, lampTop, kHeadlamp);
    endPanel(m, end, 1, side * (hw - 0.02), side * (hw - 0.08), lampBottom, lampTop, kAmber);
    endPanel(m, -end, -1, side * (hw - 0.06), side * (hw - 0.38), s.bootY - 0.2, s.bootY - 0.05, kTaillamp);
  }
  endPanel(m, end, 1, -hw + 0.46, hw - 0.46, lampBottom - 0.03, lampTop - 0.02, s.trim);
  const double bumperLow = s.clearance + 0.05, bumperHigh = s.clearance + 0.28;
  m.box({-hw + 0.03, bumperLow, end - 0.04}, {hw - 0.03, bumperHigh, hl}, s.trim);
  m.box({-hw + 0.03, bumperLow, -hl}, {hw - 0.03, bumperHigh, -end + 0.04}, s.trim);
  for (double e : {-1.0, 1.0}) endPanel(m, e * hl, e, -0.26, 0.26, bumperLow + 0.06, bumperHigh - 0.05, kPlate);
}

const CarShape kHatchback{.length = 4.2,
                          .width = 1.8,
                          .height = 1.45,
                          .wheelFront = 1.30,
                          .wheelRear = -1.30,
                          .wheelR = 0.34,
                          .clearance = 0.28,
                          .bonnetY = 0.84,
                          .beltY = 0.95,
                          .bootY = 0.86,
                          .cabinRear = -1.5,
                          .cabinFront = 1.02,
                          .roofRear = -1.1,
                          .roofFront = 0.36,
                          .roofInset = 0.16,
                          .glass = kGlass,
                          .trim = kTrim};
const CarShape kSaloon{.length = 4.6,
                       .width = 1.85,
                       .height = 1.40,
                       .wheelFront = 1.42,
                       .wheelRear = -1.42,
                       .wheelR = 0.36,
                       .clearance = 0.26,
                       .bonnetY = 0.86,
                       .beltY = 0.92,
                       .bootY = 0.89,
                       .cabinRear = -1.2,
                       .cabinFront = 0.98,
                       .roofRear = -0.82,
                       .roofFront = 0.3,
                       .roofInset = 0.16,
                       .glass = kTintedGlass,
                       .trim = kChrome};

void hatchback(MeshBuilder& m) { carBody(m, kHatchback); }

// The police car: the hatchback with dark-blue doors and a red and blue light bar across the roof, the bar wide
// enough to read from the air.
void policeCar(MeshBuilder& m) {
  const CarShape& s = kHatchback;
  carBody(m, s);
  const double hw = s.width / 2;
  for (double side : {-1.0, 1.0})
    sidePanel(m, side * hw, side, -0.8, 0.82, s.clearance + 0.04, s.beltY - 0.05, kPoliceBlue);
  const double z = (s.roofRear + s.roofFront) / 2 - 0.1, y = s.height;
  m.box({-0.62, y, z - 0.16}, {0.62, y + 0.05, z + 0.16}, kTrim);
  m.box({-0.6, y + 0.05, z - 0.14}, {-0.03, y + 0.16, z + 0.14}, kSirenRed);
  m.box({0.03, y + 0.05, z - 0.14}, {0.6, y + 0.16, z + 0.14}, kSirenBlue);
}

// The gangsters' saloon: longer and lower, a long bonnet and boot, chrome bumpers and black glass. Its paint is the
// template's (dark).
void gangsterSaloon(MeshBuilder& m) {
  const CarShape& s = kSaloon;
  carBody(m, s);
  const double hw = s.width / 2;
  for (double side : {-1.0, 1.0}) sidePanel(m, side * hw, side, -0.92, 0.92, s.beltY - 0.1, s.beltY - 0.06, kChrome);
}

// --- bus and truck ------------------------------------------------------------------------------------------------

// Side windows from z0 to z1 in panes about `pane` long with the paint showing between them. With a chamfered roof
// (its edge from ySide at the side to yTop, `chamfer` inwards) each pane runs on up the chamfer, so that the window
// band shows from above too.
void windowRow(MeshBuilder& m, double x, double side, double z0, double z1, double y0, double y1, double pane,
               Rgb glass, double chamfer = 0.0, double ySide = 0.0, double yTop = 0.0) {
  const int panes = std::max(1, static_cast<int>(std::round((z1 - z0) / pane)));
  const double step = (z1 - z0) / panes, gap = 0.08;
  for (int i = 0; i < panes; ++i) {
    const double a = z0 + i * step + gap, b = z0 + (i + 1) * step - gap;
    sidePanel(m, x, side, a, b, y0, y1, glass);
    if (chamfer > 0.0) {
      const double inner = x - side * chamfer;
      facePatch(m, {x, ySide, a}, {x, ySide, b}, {inner, yTop, b}, {inner, yTop, a}, 0.0, 1.0, 0.0, 0.7,
                {side * (yTop - ySide), chamfer, 0.0}, glass);
    }
  }
}

// The bus: 11 m, the front door and the middle door on the right, a window band along both sides, the windscreen and
// the route sign in front, the air-conditioning unit on the roof.
void bus(MeshBuilder& m) {
  const double hw = 1.25, hl = 5.5, end = hl - 0.08, clearance = 0.35, archTop = 1.2, side = 2.62, roof = 2.95,
               chamfer = 0.3;
  auto shape = [&](double z, double y0) { return chamferedSection(z, hw, y0, side, roof, chamfer); };
  loft(
      m, archedSections(-end, end, clearance, archTop, {{3.6, 0.64}, {-3.4, 0.64}}, {}, shape),
      [](std::size_t band, std::size_t) { return band == 0 ? kUnderbody : kPaint; }, kPaint, kPaint);
  for (double s : {-1.0, 1.0}) {
    const double x = s * hw;
    sidePanel(m, x, s, -end + 0.05, end - 0.05, 1.24, 1.34, kTrim);
    if (s > 0) {
      windowRow(m, x, s, -4.95, -0.75, 1.45, side, 1.4, kGlass, chamfer, side, roof);
      windowRow(m, x, s, 0.75, 3.95, 1.45, side, 1.4, kGlass, chamfer, side, roof);
      for (double z : {4.28, 4.76}) sidePanel(m, x, s, z, z + 0.44, 0.45, 2.55, kGlass);
      for (double z : {-0.62, -0.02}) sidePanel(m, x, s, z, z + 0.56, 0.45, 2.55, kGlass);
    } else {
      windowRow(m, x, s, -4.95, 3.95, 1.45, side, 1.4, kGlass, chamfer, side, roof);
      sidePanel(m, x, s, 4.1, 5.2, 1.3, 2.55, kGlass);
    }
  }
  endPanel(m, end, 1, -hw + 0.1, hw - 0.1, 1.1, 2.6, kGlass);
  endPanel(m, end, 1, -0.85, 0.85, 2.66, 2.88, kTrim);
  endPanel(m, end, 1, -0.75, 0.75, 2.7, 2.84, kAmber, 0.025);
  endPanel(m, -end, -1, -hw + 0.22, hw - 0.22, 1.75, 2.55, kGlass);
  for (double s : {-1.0, 1.0}) {
    endPanel(m, end, 1, s * (hw - 0.08), s * (hw - 0.45), 0.55, 0.78, kHeadlamp);
    endPanel(m, -end, -1, s * (hw - 0.06), s * (hw - 0.24), 0.55, 1.3, kTaillamp);
  }
  endPanel(m, -end, -1, -0.7, 0.7, 0.5, 1.05, kTrim);
  m.box({-hw + 0.04, 0.3, end - 0.04}, {hw - 0.04, 0.55, hl}, kTrim);
  m.box({-hw + 0.04, 0.3, -hl}, {hw - 0.04, 0.55, -end + 0.04}, kTrim);
  m.box({-0.8, roof - 0.02, -1.9}, {0.8, 3.1, 0.5}, kPaint * 0.78);
  for (double z : {2.6, -3.6}) deckPanel(m, -0.4, 0.4, z - 0.4, z + 0.4, roof + 0.015, kTrim);
}

// The flat-bed truck: the cab over the front axle (z > 1.8), the bed behind it with its top at 1.5 m, painted as a
// landing pad (a dark deck with a white "H" that takes the paint colour).
void flatbedTruck(MeshBuilder& m) {
  const double hw = 1.25, hl = 4.25, cabRear = 1.8, cabFront = hl - 0.1, bedTop = 1.5, bedFront = 1.65;
  m.box({-0.48, 0.55, -4.0}, {0.48, 1.2, 3.7}, kUnderbody);
  auto shape = [&](double z, double y0) {
    const bool nose = z > cabFront - 0.01;
    return chamferedSection(z, hw, y0, nose ? 2.55 : 2.75, nose ? 2.78 : 3.0, 0.2);
  };
  loft(
      m, archedSections(cabRear, cabFront, 0.7, 1.2, {{2.8, 0.64}}, {cabFront - 0.22}, shape),
      [](std::size_t band, std::size_t) { return band == 0 ? kUnderbody : kPaint; }, kPaint, kPaint);
  endPanel(m, cabFront, 1, -hw + 0.12, hw - 0.12, 1.55, 2.45, kGlass);
  endPanel(m, cabFront, 1, -0.8, 0.8, 0.85, 1.4, kTrim);
  endPanel(m, cabRear, -1, -0.6, 0.6, 2.0, 2.5, kGlass);
  for (double s : {-1.0, 1.0}) {
    sidePanel(m, s * hw, s, 2.35, 3.75, 1.85, 2.6, kGlass);
    endPanel(m, cabFront, 1, s * (hw - 0.1), s * (hw - 0.5), 0.85, 1.1, kHeadlamp);
    m.box({s > 0 ? 0.5 : -0.95, 0.62, 0.2}, {s > 0 ? 0.95 : -0.5, 1.12, 1.3}, kMetal);
  }
  m.box({-hw + 0.04, 0.55, cabFront - 0.04}, {hw - 0.04, 0.85, hl}, kTrim);

  // The bed: paint on its edges, a dark deck and a white "H".
  m.box({-hw, 1.2, -hl}, {hw, bedTop, bedFront}, kPaint, true);
  deckPanel(m, -hw + 0.06, hw - 0.06, -hl + 0.06, bedFront - 0.06, bedTop + 0.015, kDeckGrey);
  const double mid = (-hl + bedFront) / 2;
  landingH(m, 0, mid, bedTop + 0.03, 3.2, 1.6, 0.4, kPaint);
  for (double s : {-1.0, 1.0}) endPanel(m, -hl, -1, s * (hw - 0.08), s * (hw - 0.45), 1.25, 1.45, kTaillamp);
  m.box({-1.1, 0.5, -hl + 0.05}, {1.1, 0.66, -hl + 0.2}, kTrim);
}

// --- boats (origin 2 m above the waterline) -----------------------------------------------------------------------

// The ferry: 30 m, a red bottom, a flat deck at y 1.0 with a landing circle and "H" over z -12..+4, the bridge
// house at the bow with a window band all round, a funnel and a mast.
void ferry(MeshBuilder& m) {
  const double waterline = -1.8, deck = 1.0;  // the paint starts 0.2 m above the water
  struct Station {
    double z, bottomHalf, bottomY, waterHalf, topHalf, topY;
  };
  const Station stations[] = {{-15.0, 3.4, -3.0, 4.3, 4.5, deck}, {-13.5, 3.6, -3.5, 4.4, 4.5, deck},
                              {7.0, 3.6, -3.5, 4.4, 4.5, deck},   {10.5, 3.0, -3.4, 4.0, 4.3, 1.2},
                              {13.0, 1.6, -3.0, 2.6, 3.0, 1.5},   {14.6, 0.3, -2.3, 0.8, 1.3, 1.8},
                              {15.0, 0.05, -1.9, 0.1, 0.35, 1.9}};
  std::vector<LoftSection> hull;
  for (const Station& s : stations)
    hull.push_back({s.z,
                    {{-s.bottomHalf, s.bottomY},
                     {s.bottomHalf, s.bottomY},
                     {s.waterHalf, waterline},
                     {s.topHalf, s.topY},
                     {-s.topHalf, s.topY},
                     {-s.waterHalf, waterline}}});
  loft(
      m, hull,
      [](std::size_t band, std::size_t) {
        if (band == 3) return kShipDeck;
        return band == 2 || band == 4 ? kPaint : kAntifouling;
      },
      kPaint, kPaint);
  // A navy band under the deck edge along the straight of the hull.
  for (double s : {-1.0, 1.0}) {
    const V3 a{s * 4.4, waterline, -13.5}, b{s * 4.4, waterline, 7.0}, c{s * 4.5, deck, 7.0}, d{s * 4.5, deck, -13.5};
    facePatch(m, a, b, c, d, 0.0, 1.0, 0.72, 0.88, {s, 0.0, 0.0}, kNavy, 0.02);
    m.box({s * 4.5 - (s > 0 ? 0.18 : 0.0), deck, -15.0}, {s * 4.5 + (s < 0 ? 0.18 : 0.0), deck + 0.5, 6.5}, kPaint);
  }

  // The landing area: yellow edge lines across the deck at both ends, a yellow circle, a white "H".
  const double padY = deck + 0.02, padZ = -4.0;
  for (double z : {-12.0, 4.0}) deckPanel(m, -4.1, 4.1, z - 0.15, z + 0.15, padY, kPadYellow);
  deckRing(m, 0, padZ, padY, 3.3, 3.8, 20, kPadYellow);
  landingH(m, 0, padZ, padY + 0.01, 4.2, 2.8, 0.6, kPaint);

  // The bridge house.
  const double houseRear = 6.6, houseFront = 11.0, hx = 3.3, houseTop = 4.4;
  m.box({-hx, deck, houseRear}, {hx, houseTop, houseFront}, kPaint);
  for (double s : {-1.0, 1.0}) {
    sidePanel(m, s * hx, s, houseRear + 0.3, houseFront - 0.3, 3.2, 4.0, kGlass, 0.02);
    for (double z = houseRear + 0.6; z < houseFront - 0.5; z += 1.2)
      sidePanel(m, s * hx, s, z, z + 0.5, 1.9, 2.4, kGlass, 0.02);
  }
  endPanel(m, houseFront, 1, -hx + 0.3, hx - 0.3, 3.1, 4.1, kGlass, 0.02);
  endPanel(m, houseRear, -1, -hx + 0.4, hx - 0.4, 3.2, 4.0, kGlass, 0.02);
  endPanel(m, houseRear, -1, -0.5, 0.5, deck, 2.6, kTrim, 0.02);
  m.box({-hx - 0.2, houseTop, houseRear - 0.2}, {hx + 0.2, houseTop + 0.2, houseFront + 0.4}, kPaint * 0.8);
  m.prism(0, houseRear + 0.9, houseTop + 0.2, houseTop + 1.8, 0.75, 0.7, 8, kAntifouling, 22.5);
  m.prism(0, houseRear + 0.9, houseTop + 1.8, houseTop + 2.2, 0.7, 0.7, 8, kTrim, 22.5);
  m.beam({0, houseTop + 0.2, houseFront - 1.2}, {0, houseTop + 4.2, houseFront - 1.2}, 0.16, kMetal);
  m.box({-1.0, houseTop + 3.2, houseFront - 1.3}, {1.0, houseTop + 3.35, houseFront - 1.1}, kMetal);
}

// The speedboat: 8 m, a deep-vee hull, the foredeck over the bow, an open cockpit with two seats behind a
// windscreen and a bench across the stern, the engine hatch on the stern deck.
void speedboat(MeshBuilder& m) {
  struct Station {
    double z, keelY, chineHalf, chineY, gunwaleHalf, gunwaleY;
  };
  const Station stations[] = {{-4.0, -2.45, 1.15, -2.25, 1.25, -1.2}, {-3.2, -2.53, 1.18, -2.28, 1.28, -1.2},
                              {-2.5, -2.6, 1.2, -2.3, 1.3, -1.2},     {1.0, -2.6, 1.18, -2.25, 1.3, -1.15},
                              {1.2, -2.59, 1.16, -2.24, 1.29, -1.14}, {2.6, -2.5, 0.95, -2.1, 1.15, -1.05},
                              {3.5, -2.25, 0.5, -1.85, 0.65, -0.98},  {4.0, -1.9, 0.05, -1.6, 0.08, -0.95}};
  const std::size_t openFrom = 1, openTo = 4;  // the cockpit: between stations 1 and 4
  std::vector<LoftSection> hull;
  for (const Station& s : stations)
    hull.push_back({s.z,
                    {{-0.02, s.keelY},
                     {0.02, s.keelY},
                     {s.chineHalf, s.chineY},
                     {s.gunwaleHalf, s.gunwaleY},
                     {-s.gunwaleHalf, s.gunwaleY},
                     {-s.chineHalf, s.chineY}}});
  loft(
      m, hull,
      [&](std::size_t band, std::size_t step) -> std::optional<Rgb> {
        if (band == 3) {
          if (step >= openFrom && step < openTo) return std::nullopt;
          return kPaint;
        }
        return band == 2 || band == 4 ? kPaint : kNavy;
      },
      kPaint, std::nullopt);
  for (std::size_t i = 0; i < 5; ++i) {
    const Station &a = stations[i], &b = stations[i + 1];
    for (double s : {-1.0, 1.0})
      facePatch(m, {s * a.chineHalf, a.chineY, a.z}, {s * b.chineHalf, b.chineY, b.z},
                {s * b.gunwaleHalf, b.gunwaleY, b.z}, {s * a.gunwaleHalf, a.gunwaleY, a.z}, 0.0, 1.0, 0.62, 0.8,
                {s, 0, 0}, kNavy);
  }

  // The cockpit's inside: a rim along the gunwale, the walls and the floor.
  const double floorY = -1.95, rim = 0.12;
  const Rgb inside{0.84, 0.84, 0.8}, floor{0.72, 0.62, 0.46};
  for (std::size_t i = openFrom; i < openTo; ++i) {
    const Station &a = stations[i], &b = stations[i + 1];
    for (double s : {-1.0, 1.0}) {
      const V3 ga{s * a.gunwaleHalf, a.gunwaleY, a.z}, gb{s * b.gunwaleHalf, b.gunwaleY, b.z};
      const V3 ia{s * (a.gunwaleHalf - rim), a.gunwaleY, a.z}, ib{s * (b.gunwaleHalf - rim), b.gunwaleY, b.z};
      m.quadFacing(ga, gb, ib, ia, {0, 1, 0}, kPaint);
      m.quadFacing(ia, ib, {ib.x, floorY, b.z}, {ia.x, floorY, a.z}, {-s, 0, 0}, inside);
    }
    m.quadFacing({-(a.gunwaleHalf - rim), floorY, a.z}, {a.gunwaleHalf - rim, floorY, a.z},
                 {b.gunwaleHalf - rim, floorY, b.z}, {-(b.gunwaleHalf - rim), floorY, b.z}, {0, 1, 0}, floor);
  }
  for (std::size_t i : {openFrom, openTo}) {
    const Station& s = stations[i];
    const double facing = i == openFrom ? 1.0 : -1.0, x = s.gunwaleHalf - rim;
    m.quadFacing({-x, floorY, s.z}, {x, floorY, s.z}, {x, s.gunwaleY, s.z}, {-x, s.gunwaleY, s.z}, {0, 0, facing},
                 inside);
  }
  const Rgb seat{0.2, 0.28, 0.48};
  for (double x : {-0.55, 0.55}) {
    m.box({x - 0.32, floorY, -0.6}, {x + 0.32, -1.55, 0.0}, seat);
    m.box({x - 0.32, -1.55, -0.72}, {x + 0.32, -1.1, -0.58}, seat);
  }
  m.box({-1.05, floorY, -3.15}, {1.05, -1.55, -2.55}, seat);
  m.box({0.2, floorY, 0.6}, {0.95, -1.35, 1.15}, kTrim);
  // The windscreen leans back over the console; seen from both sides.
  const V3 w0{-1.2, -1.14, 1.18}, w1{1.2, -1.14, 1.18}, w2{1.0, -0.62, 0.85}, w3{-1.0, -0.62, 0.85};
  m.quadFacing(w0, w1, w2, w3, {0, 0.5, 1}, kScreenGlass);
  m.quadFacing(w0, w1, w2, w3, {0, -0.5, -1}, kScreenGlass);
  m.box({-0.85, -1.2, -3.95}, {0.85, -1.08, -3.3}, kPaint * 0.75);
}

void writeVehicle(const std::string& folder, const std::string& name, const std::function<void(MeshBuilder&)>& build,
                  const std::string& what, std::string& error, bool& ok) {
  writeMeshFile(folder, "vehicle_" + name + ".obj", build, what, error, ok);
}

}  // namespace

bool writeVehicleMeshes(const std::string& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  bool ok = true;
  writeVehicle(folder, "car", hatchback, "a car 4.2 x 1.8 x 1.45 m, wheels apart", error, ok);
  writeVehicle(folder, "police", policeCar, "a police car with its light bar, wheels apart", error, ok);
  writeVehicle(folder, "gangster", gangsterSaloon, "a saloon 4.6 x 1.85 x 1.4 m, wheels apart", error, ok);
  writeVehicle(folder, "bus", bus, "a bus 11 x 2.5 x 3.1 m, wheels apart", error, ok);
  writeVehicle(folder, "truck", flatbedTruck, "a flat-bed truck 8.5 x 2.5 x 3 m, bed top at 1.5 m, wheels apart", error,
               ok);
  writeVehicle(folder, "boat_ferry", ferry, "a ferry 30 x 9 m, waterline at y = -2, landing deck at y = 1", error, ok);
  writeVehicle(folder, "boat_speed", speedboat, "a speedboat 8 x 2.6 m, waterline at y = -2", error, ok);
  writeVehicle(
      folder, "wheel_small", [](MeshBuilder& m) { roadWheel(m, 0.34, 0.22); }, "a car wheel, r 0.34 m, axle along x",
      error, ok);
  writeVehicle(
      folder, "wheel_large", [](MeshBuilder& m) { roadWheel(m, 0.5, 0.3); },
      "a bus or truck wheel, r 0.5 m, axle along x", error, ok);
  return ok;
}

}  // namespace mapgen
