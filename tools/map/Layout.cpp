/*
 * Decides where a map's bridges, site objects, fences, field parcels, houses, trees and rocks
 * stand, and lists its named places. Placer::run() works through the stages in a fixed order, and
 * each stage adds its results to out_. Most items also leave a circle in occupied_, which the
 * later stages test before placing, so whatever comes first keeps its ground. The random stages
 * each make their own Rng per field group, village, avenue road, forest or rock set, and the order
 * of draws within one is part of the result: an added or removed draw changes everything after it.
 */
#include "tools/map/Layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace mapgen {
namespace {

// Circles already taken (buildings, props), found quickly through a grid.
class Occupied {
 public:
  // Stores the circle once and its index in every grid cell that its bounding square touches, so a
  // large circle is found from each of them.
  void add(XZ c, double r) {
    circles_.push_back({c, r});
    const int i = static_cast<int>(circles_.size() - 1);
    forCells(c, r, [&](long k) { cells_[k].push_back(i); });
  }
  // Two overlapping circles always share a cell, so looking only at the cells under the query
  // misses none. Circles that just touch don't count: radii 2 and 1.5 overlap below 3.5 m.
  bool overlaps(XZ c, double r) const {
    bool hit = false;
    forCells(c, r, [&](long k) {
      const auto it = cells_.find(k);
      // A return leaves only this cell's call, not the walk over the cells, so the hit flag is
      // what makes the remaining calls end at once.
      if (hit || it == cells_.end()) return;
      for (int i : it->second)
        if (distance(circles_[static_cast<std::size_t>(i)].first, c) <
            circles_[static_cast<std::size_t>(i)].second + r) {
          hit = true;
          return;
        }
    });
    return hit;
  }

 private:
  template <class F>
  void forCells(XZ c, double r, F f) const {
    // Floor rather than truncation keeps cells equally wide across zero: with c.x = 10 and r = 16
    // the range -6 to 26 covers columns -1, 0 and 1.
    const long x0 = static_cast<long>(std::floor((c.x - r) / kCell)),
               x1 = static_cast<long>(std::floor((c.x + r) / kCell));
    const long z0 = static_cast<long>(std::floor((c.z - r) / kCell)),
               z1 = static_cast<long>(std::floor((c.z + r) / kCell));
    // The key folds both cell indices into one number. Should two cells ever share a key, they
    // would only offer extra candidates, since overlaps() measures the real distance.
    for (long x = x0; x <= x1; ++x)
      for (long z = z0; z <= z1; ++z) f(x * 100003L + z);
  }
  static constexpr double kCell = 24.0;
  std::vector<std::pair<XZ, double>> circles_;
  std::unordered_map<long, std::vector<int>> cells_;
};

// Keeps the order of kinds, so an index picked from these weights is also the index of the kind.
std::vector<double> weightsOf(const std::vector<std::pair<std::string, double>>& kinds) {
  std::vector<double> w;
  for (const auto& k : kinds) w.push_back(k.second);
  return w;
}

class Placer {
 public:
  Placer(const Description& d, const Ground& g, const GroundAt& at, const TemplateLookup& t)
      : d_(d), g_(g), at_(at), templates_(t) {}

  // The order matters. Pads, solids and bridges are reserved before anything is placed; sites go
  // down unconditionally; fields must precede villages, forests and rocks, because inField() reads
  // the finished parcels. It can run only once per Placer, as the result is moved out at the end.
  Layout run() {
    for (const Pad& p : d_.pads) occupied_.add(p.position, p.flatten * 0.9);
    // The radius reaches past the corners of ordinary solids: 10 by 10 m gives 8 m, against a half
    // diagonal of about 7.1 m.
    for (const Solid& s : d_.solids) occupied_.add(s.position, std::max(s.sx, s.sz) * 0.6 + 2.0);
    for (const Ground::BridgeSpot& b : g_.bridges()) occupied_.add(b.at, b.bridge->span / 2.0 + 6.0);
    bridges();
    sites();
    fields();
    villages();
    avenues();
    for (const Forest& f : d_.forests) forest(f, Group::Forest);
    if (!d_.scatter.kinds.empty()) forest(d_.scatter, Group::Tree);
    // The spacing is the loop step in rocks(), so zero would never finish.
    if (d_.rocks.spacing > 0.0) rocks(d_.rocks);
    places();
    return std::move(out_);
  }

 private:
  // Asks the lookup once per template name and answers later requests from the cache.
  TemplateInfo info(const std::string& t) {
    auto it = infoCache_.find(t);
    if (it == infoCache_.end()) it = infoCache_.emplace(t, templates_(t)).first;
    return it->second;
  }

  // Compares heights 2 m either side of the point on both axes. A rise of 1 m across those 4 m is
  // a gradient of 0.25, about 14 degrees.
  double slopeDeg(XZ p) const {
    const double e = 2.0;
    const double dx = (at_(p.x + e, p.z) - at_(p.x - e, p.z)) / (2 * e);
    const double dz = (at_(p.x, p.z + e) - at_(p.x, p.z - e)) / (2 * e);
    return std::atan(std::hypot(dx, dz)) * kDeg;
  }

  // Lowest ground under a turned rectangle (so a building never floats on a slope).
  double lowestUnder(XZ c, double sx, double sz, double yaw) const {
    // Samples nine points: the centre, the corners and the middles of the sides.
    double lowest = at_(c.x, c.z);
    for (int i = -1; i <= 1; ++i)
      for (int k = -1; k <= 1; ++k) {
        const XZ p = place(c, yaw, {i * sx / 2.0, k * sz / 2.0});
        lowest = std::min(lowest, at_(p.x, p.z));
      }
    return lowest;
  }

  bool inClearing(XZ p) const {
    for (const Area& a : d_.clearings)
      if (insidePolygon(p, a.outline)) return true;
    return false;
  }
  bool inField(XZ p, double margin) const {
    for (const Parcel& f : out_.parcels) {
      // Expresses the point in the parcel's own turned axes, so the test is a plain comparison
      // with its half sizes. Parcels of every crop count, meadow included.
      const XZ rel = p - f.center;
      const XZ fwd = direction(f.yaw);
      if (std::fabs(dot(rel, fwd.right())) < f.halfX + margin && std::fabs(dot(rel, fwd)) < f.halfZ + margin)
        return true;
    }
    return false;
  }
  bool nearSite(XZ p) const {
    for (const Site& s : d_.sites)
      if (s.clear > 0.0 && distance(p, s.position) < s.clear) return true;
    return false;
  }
  bool inside(XZ p) const {
    const double lim = d_.borders.inner - 20.0;
    return std::fabs(p.x) < lim && std::fabs(p.z) < lim;
  }

  // Dry, not too steep ground away from roads and water for something of radius r.
  bool goodGround(XZ p, double r, double roadGap, double steepest) const {
    // Tests terrain, water and roads only. Callers must check occupied_, clearings, fields and
    // sites themselves where these matter.
    if (!inside(p)) return false;
    const double h = at_(p.x, p.z);
    if (h < d_.waterLevel + 1.2) return false;
    if (g_.riverEdgeDistance(p) < r + 3.0 || g_.lakeEdgeDistance(p) < r + 3.0) return false;
    if (g_.roadEdgeDistance(p) < r + roadGap) return false;
    if (slopeDeg(p) > steepest) return false;
    return true;
  }

  void add(Item item, double radius) {
    out_.items.push_back(std::move(item));
    // A radius of 0 places the item without reserving ground. The position is read from the stored
    // item because the argument has been moved from.
    if (radius > 0.0) occupied_.add({out_.items.back().x, out_.items.back().z}, radius);
  }

  // Height for an object: floating on the water when over it, else on the ground (buildings on the lowest ground
  // under their footprint).
  double heightFor(XZ p, const TemplateInfo& t, double yaw) const {
    const double h = at_(p.x, p.z);
    if (h < d_.waterLevel) return d_.waterLevel;
    // Only middle-sized templates use the lowest point under their footprint; smaller and larger
    // ones take the height at their centre.
    if (t.radius >= 3.0 && t.radius <= 16.0) return lowestUnder(p, t.sx, t.sz, yaw);
    return h;
  }

  void bridges() {
    for (const Ground::BridgeSpot& b : g_.bridges()) {
      Item it;
      it.templ = b.bridge->templ;
      it.name = b.bridge->name;
      it.x = b.at.x;
      it.z = b.at.z;
      it.y = b.deck;
      it.yaw = b.yaw;
      // A span of 90 m gives a scale of 1.5.
      it.scaleZ = b.bridge->span / 60.0;
      it.owner = "Bridges";
      // Radius 0, since run() has already reserved the ground of each bridge.
      add(it, 0.0);
    }
  }

  void sites() {
    for (const Site& s : d_.sites) {
      for (const Placement& p : s.objects) {
        const TemplateInfo t = info(p.templ);
        // Object positions and yaws are given relative to the site, so turning the site turns its
        // whole arrangement. No ground or overlap test follows: a site's objects always stand
        // where described.
        const XZ at = place(s.position, s.yaw, p.at);
        Item it;
        it.templ = p.templ;
        it.name = p.name;
        it.x = at.x;
        it.z = at.z;
        it.yaw = s.yaw + p.yaw;
        it.scale = p.scale;
        it.y = heightFor(at, t, it.yaw);
        it.color = p.color;
        it.owner = s.name;
        // Trees and rocks of a site go with the other trees; small props are hidden sooner; the rest always shows.
        it.group = t.layer == 16 ? Group::Tree : (t.layer == 25 && t.radius < 2.5 ? Group::Small : Group::Building);
        add(it, t.radius * p.scale);
      }
      for (const std::vector<XZ>& line : s.fences) {
        std::vector<XZ> world;
        for (const XZ& q : line) world.push_back(place(s.position, s.yaw, q));
        fence(world, s.fenceTemplate, s.name);
      }
    }
  }

  void fence(const std::vector<XZ>& line, const std::string& templ, const std::string& owner) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const XZ a = line[i], b = line[i + 1];
      const double len = distance(a, b);
      const XZ dir = (b - a).normalized();
      // Cuts each segment into 10 m pieces. A length of 24 m gives 10, 10 and 4 m, the last with
      // scaleX 0.4; a remainder of half a metre or less is left open, and a segment of zero length
      // gives nothing.
      for (double s = 0.0; s < len - 0.5; s += 10.0) {
        const double piece = std::min(10.0, len - s);
        const XZ mid = a + dir * (s + piece / 2.0);
        if (g_.roadEdgeDistance(mid) < 1.0) continue;  // leave a gate where a road goes through
        Item it;
        it.templ = templ;
        it.x = mid.x;
        it.z = mid.z;
        it.y = at_(mid.x, mid.z);
        it.yaw = yawOf(dir) - 90.0;
        it.scaleX = piece / 10.0;  // a shorter last piece, along the section's length (its x)
        it.group = Group::Small;
        it.owner = owner;
        add(it, 1.0);
      }
    }
  }

  void fields() {
    for (const Fields& f : d_.fields) {
      Rng rng(hashOf(static_cast<std::uint64_t>(f.seed), 17));
      const double px = f.sizeX / f.cols, pz = f.sizeZ / f.rows;
      for (int c = 0; c < f.cols; ++c)
        for (int r = 0; r < f.rows; ++r) {
          Parcel p;
          // Centre of cell (c, r) in the field's own axes, then turned into the world. With sizeX
          // 200 and 4 columns, the first centre lies at -100 + 25 = -75.
          p.center = place(f.center, f.yaw, {-f.sizeX / 2 + px * (c + 0.5), -f.sizeZ / 2 + pz * (r + 0.5)});
          // Taking 2 m off each side leaves 4 m between neighbouring parcels.
          p.halfX = px / 2 - 2.0;  // a track between parcels
          p.halfZ = pz / 2 - 2.0;
          p.yaw = f.yaw;
          // The picked index is the crop number, and 4 is also what unsuitable ground gets below.
          // The draws are made before that test, so the ground doesn't change how many this step
          // uses.
          p.crop = static_cast<int>(rng.pick({3.0, 2.5, 2.0, 1.0, 1.5}));
          p.rowsYaw = f.yaw + (rng.uniform() < 0.5 ? 0.0 : 90.0);
          // Parcels that would lie on water, roads or steep ground are left as meadow.
          if (!goodGround(p.center, 0.0, 2.0, 14.0)) p.crop = 4;
          out_.parcels.push_back(p);
          if (!f.hedge.empty() && rng.uniform() < 0.45) {
            // A hedge row along one side of the parcel.
            const bool alongX = rng.uniform() < 0.5;
            const double side = rng.uniform() < 0.5 ? -1.0 : 1.0;
            const double len = alongX ? px : pz;
            // Steps 7 to 10 m at a time, starting 4 m in from the corner and stopping 3 m short of
            // the next, so hedges leave the parcel corners open.
            for (double s = -len / 2 + 4.0; s < len / 2 - 3.0; s += 7.0 + rng.uniform() * 3.0) {
              const XZ local =
                  alongX ? XZ{-f.sizeX / 2 + px * (c + 0.5) + s, -f.sizeZ / 2 + pz * (r + 0.5) + side * pz / 2}
                         : XZ{-f.sizeX / 2 + px * (c + 0.5) + side * px / 2, -f.sizeZ / 2 + pz * (r + 0.5) + s};
              const XZ at = place(f.center, f.yaw, local);
              if (!goodGround(at, 1.0, 2.5, d_.look.steepest) || occupied_.overlaps(at, 1.5)) continue;
              tree(f.hedge, at, rng, Group::Tree, f.name, false);
            }
          }
        }
    }
  }

  void tree(const std::string& templ, XZ at, Rng& rng, Group group, const std::string& owner, bool marked) {
    Item it;
    it.templ = templ;
    it.x = at.x;
    it.z = at.z;
    it.y = at_(at.x, at.z);
    it.yaw = std::round(rng.range(0.0, 360.0));
    it.scale = std::round(rng.range(0.8, 1.25) * 100.0) / 100.0;
    it.group = group;
    it.owner = owner;
    it.marked = marked;
    // A few tints per kind keep the forest from looking cloned while batching stays cheap.
    static const std::vector<std::vector<double>> tints = {{1.0, 1.0, 1.0}, {0.9, 0.96, 0.85}, {1.08, 1.04, 0.9}};
    // Index 0 leaves the colour unset. The others are capped at 1.0 per component, so the third
    // tint comes out as 1.0, 1.0, 0.9.
    const int t = rng.below(3);
    if (t > 0)
      it.color =
          std::vector<double>{std::min(1.0, tints[t][0]), std::min(1.0, tints[t][1]), std::min(1.0, tints[t][2])};
    add(it, 1.6 * it.scale);
  }

  void villages() {
    for (const Village& v : d_.villages) {
      Rng rng(hashOf(static_cast<std::uint64_t>(v.seed), 31));
      const std::vector<double> kindWeights = weightsOf(v.kinds);
      int placed = 0;
      // Tries one house and reports whether it was placed. The kind is drawn before the tests, so
      // a failed try still uses a draw and the next one may bring a smaller house that fits.
      auto tryHouse = [&](XZ at, double yaw) {
        const std::string& templ = v.kinds[rng.pick(kindWeights)].first;
        const TemplateInfo t = info(templ);
        if (distance(at, v.center) > v.radius) return false;
        if (!goodGround(at, t.radius * 0.7, 1.5, 16.0) || occupied_.overlaps(at, t.radius + 1.5) || nearSite(at) ||
            inField(at, t.radius))
          return false;
        if (lowestUnder(at, t.sx, t.sz, yaw) < at_(at.x, at.z) - 2.2) return false;  // too steep under it
        Item it;
        it.templ = templ;
        it.x = at.x;
        it.z = at.z;
        it.yaw = std::round(yaw * 10.0) / 10.0;
        it.y = lowestUnder(at, t.sx, t.sz, yaw);
        if (!v.wallColors.empty())
          it.color = v.wallColors[static_cast<std::size_t>(rng.below(static_cast<int>(v.wallColors.size())))];
        it.owner = v.name;
        it.name = "House" + std::to_string(placed + 1);
        // Together with the 1.5 m added in the overlap test, this keeps two houses' circles at
        // least 2.5 m apart.
        add(it, t.radius + 1.0);
        ++placed;
        // A garden behind: a tree or two and a bush.
        if (!v.trees.empty()) {
          const int n = rng.below(3);
          for (int k = 0; k < n; ++k) {
            // Negative z is behind the house, since its front faces along its yaw. A house 10 m
            // deep gets its trees 9 to 14 m behind its centre.
            const XZ g = place(at, yaw, {rng.range(-t.sx / 2, t.sx / 2), -t.sz / 2 - rng.range(4.0, 9.0)});
            if (!goodGround(g, 1.0, 3.0, d_.look.steepest) || occupied_.overlaps(g, 1.5)) continue;
            tree(v.trees[rng.pick(weightsOf(v.trees))].first, g, rng, Group::Tree, v.name, false);
          }
        }
        return true;
      };
      // Along the roads first, facing them, on both sides.
      for (const Ground::RoadLine& road : g_.roads()) {
        for (double side : {1.0, -1.0}) {
          double s = 0.0;
          // The count is shared by all roads and both sides, so the roads handled first can use up
          // all the houses.
          while (s < road.line.length() && placed < v.houses) {
            const XZ p = road.line.at(s);
            if (distance(p, v.center) > v.radius + 10.0) {
              s += 6.0;
              continue;
            }
            const XZ fwd = road.line.directionAt(s);
            const double setback = road.halfWidth() + road.road->shoulder + rng.range(5.5, 9.0);
            const XZ at = p + fwd.right() * (side * setback);
            const double yaw = yawOf(fwd.right() * -side);
            // After a house it moves on by a plot's width; after a failure only 5 m, to find the
            // next gap soon.
            s += tryHouse(at, yaw) ? rng.range(14.0, 22.0) : 5.0;
          }
        }
      }
      // Then a second row and lanes: random spots facing the village centre.
      for (int tries = 0; tries < 400 && placed < v.houses; ++tries) {
        // The square root spreads the spots evenly over the area: a draw of 0.25 gives half the
        // radius, and that inner circle holds a quarter of the area.
        const double a = rng.range(0.0, 2.0 * kPi), r = v.radius * std::sqrt(rng.uniform());
        const XZ at = v.center + XZ{std::sin(a), std::cos(a)} * r;
        const double yaw = yawOf(v.center - at) + rng.range(-20.0, 20.0);
        tryHouse(at, yaw);
      }
      out_.notes.push_back(v.name + ": " + std::to_string(placed) + " of " + std::to_string(v.houses) + " houses");
    }
  }

  void avenues() {
    for (const Ground::RoadLine& road : g_.roads()) {
      if (road.road->avenue.empty()) continue;
      // The road's name serves as the seed, so renaming a road changes the look of its trees.
      Rng rng(hashOf(std::hash<std::string>{}(road.road->name) & 0xFFFFu, 7));
      for (double side : {1.0, -1.0})
        for (double s = 10.0; s < road.line.length() - 10.0; s += road.road->avenueSpacing) {
          const XZ p = road.line.at(s), fwd = road.line.directionAt(s);
          const XZ at = p + fwd.right() * (side * (road.halfWidth() + road.road->shoulder + 2.5));
          // The spot lies shoulder + 2.5 m from its own road's edge, so a clearly smaller distance
          // means that another road, or a bend of this one, is closer.
          if (g_.roadEdgeDistance(at) < road.road->shoulder + 1.5) continue;  // junctions
          if (!goodGround(at, 0.5, 1.0, d_.look.steepest) || occupied_.overlaps(at, 2.0) || inClearing(at)) continue;
          tree(road.road->avenue, at, rng, Group::Tree, "Avenue", false);
        }
    }
  }

  void forest(const Forest& f, Group group) {
    Rng rng(hashOf(static_cast<std::uint64_t>(f.seed), 53));
    // Without an outline the whole inner map is covered. With one, the grid spans its bounding box
    // plus 40 m, and the depth test drops the points outside.
    double x0 = -d_.borders.inner, x1 = d_.borders.inner, z0 = -d_.borders.inner, z1 = d_.borders.inner;
    if (!f.outline.empty()) {
      x0 = z0 = 1e30;
      x1 = z1 = -1e30;
      for (const XZ& p : f.outline) {
        x0 = std::min(x0, p.x - 40.0), x1 = std::max(x1, p.x + 40.0), z0 = std::min(z0, p.z - 40.0),
        z1 = std::max(z1, p.z + 40.0);
      }
    }
    const std::vector<double> w = weightsOf(f.kinds);
    for (double z = z0; z <= z1; z += f.spacing)
      for (double x = x0; x <= x1; x += f.spacing) {
        // Shifts each grid point by up to 0.45 of the spacing, which hides the grid while
        // neighbours can't swap places: at 10 m spacing they stay at least 1 m apart along the
        // row.
        const XZ at{x + rng.range(-0.45, 0.45) * f.spacing, z + rng.range(-0.45, 0.45) * f.spacing};
        const std::string& kind = f.kinds[rng.pick(w)].first;
        if (!f.outline.empty()) {
          // Thinner towards the edge.
          const double depth = forestDepth(at, f.outline);
          // Within 25 m of the edge the chance to keep a tree grows with depth: 35 % at the edge,
          // 60 % at 10 m, 97.5 % just before 25 m. Deeper points use no draw here.
          if (depth < 0.0 || (depth < 25.0 && rng.uniform() > 0.35 + depth / 40.0)) continue;
        } else {
          // Scattered trees stand in loose clumps.
          if (noise(at.x / 260.0 + 11.3, at.z / 260.0 - 4.1) < 0.06) continue;
        }
        if (at_(at.x, at.z) > d_.look.treeLine) continue;
        if (!goodGround(at, 1.0, 3.0, d_.look.steepest) || inClearing(at) || inField(at, 2.0) || nearSite(at) ||
            occupied_.overlaps(at, 1.8))
          continue;
        tree(kind, at, rng, group, f.name, f.marked);
      }
  }

  // Boulders where the ground is steep or high, clear of roads, water, pads and buildings.
  void rocks(const Rocks& r) {
    Rng rng(hashOf(static_cast<std::uint64_t>(r.seed), 71));
    const double lim = d_.borders.inner - 20.0;
    for (double z = -lim; z <= lim; z += r.spacing)
      for (double x = -lim; x <= lim; x += r.spacing) {
        const XZ at{x + rng.range(-0.45, 0.45) * r.spacing, z + rng.range(-0.45, 0.45) * r.spacing};
        // Position, scale and yaw are drawn before any test, so each grid point uses four draws
        // and a rejected rock doesn't change the ones after it.
        const double scale = rng.range(r.scaleMin, r.scaleMax);
        const double yaw = rng.range(0.0, 360.0);
        const double h = at_(at.x, at.z), slope = slopeDeg(at);
        // Skips a point only when it is both too flat and too low; either steepness or height is
        // enough for a rock.
        if (slope < r.minSlope && h < r.minHeight) continue;
        // Doesn't use goodGround(), whose slope limit would work against placing rocks on steep
        // ground. The road gap and the overlap radius grow with the rock's scale.
        if (h < d_.waterLevel + 1.0 || g_.roadEdgeDistance(at) < 4.0 + scale || g_.riverEdgeDistance(at) < 3.0 ||
            g_.lakeEdgeDistance(at) < 3.0 || inField(at, 2.0) || nearSite(at) || occupied_.overlaps(at, scale * 1.2))
          continue;
        Item it;
        it.templ = r.templ;
        it.x = at.x;
        it.z = at.z;
        it.y = h - 0.25 * scale;  // half sunk, so it sits in the slope
        it.yaw = std::round(yaw);
        it.scale = std::round(scale * 100.0) / 100.0;
        it.group = Group::Tree;
        it.owner = "Rocks";
        add(it, scale * 1.1);
      }
  }

  void places() {
    auto put = [&](const std::string& name, XZ p, double y) { out_.places.push_back({name, p.x, y, p.z}); };
    for (const Village& v : d_.villages) put(v.name, v.center, at_(v.center.x, v.center.z));
    // Sites and landmarks over water get the water level as their height instead of the bed below
    // it; lakes use their own level.
    for (const Site& s : d_.sites) put(s.name, s.position, std::max(at_(s.position.x, s.position.z), d_.waterLevel));
    for (const Ground::BridgeSpot& b : g_.bridges()) put(b.bridge->name, b.at, b.deck);
    for (const Lake& l : d_.lakes) put(l.name, l.center, l.level);
    for (const Landmark& l : d_.landmarks)
      put(l.name, l.position, std::max(at_(l.position.x, l.position.z), d_.waterLevel));
  }

 private:
  // The description and the ground are held by reference and must outlive the Placer; layOut()
  // keeps it only for the length of one run.
  const Description& d_;
  const Ground& g_;
  GroundAt at_;
  TemplateLookup templates_;
  std::map<std::string, TemplateInfo> infoCache_;
  Occupied occupied_;
  Layout out_;
};

}  // namespace

Layout layOut(const Description& d, const Ground& ground, const GroundAt& groundAt, const TemplateLookup& templates) {
  Placer p(d, ground, groundAt, templates);
  Layout out = p.run();
  return out;
}

}  // namespace mapgen
