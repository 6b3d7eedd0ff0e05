/*
 * Computes the height of the ground at any point by layering shapes over the noise hills, each
 * layer taking the height below it and blending back into it at its rim. The constructor first
 * fixes what needs a view of the whole map: water surfaces, site levels, pad levels, bridge
 * crossings and road height lines. Each of those steps reads only layers finished before it, so
 * their order matters. Afterwards a height query reruns the layers for one point, using the grids
 * to find nearby rivers and roads. The description is held by reference and pointed into, so it
 * must outlive this object and its lists must not be resized.
 */
#include "tools/map/Ground.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace mapgen {
namespace {

constexpr double kRiverStep = 8.0;  // m between samples of a river line
constexpr double kRoadStep = 4.0;   // m between samples of a road line

// Sum of octaves of the noise, about -0.5..0.5 times the amplitude.
double fractal(const Hills& h, double x, double z) {
  // Each octave halves the wavelength and scales the amplitude by persistence; the shifts by o
  // keep the octaves from lining up. At least one octave is needed, or norm stays 0.
  double sum = 0.0, amp = 1.0, norm = 0.0, f = 1.0 / h.wavelength;
  for (int o = 0; o < h.octaves; ++o) {
    sum += amp * noise(x * f + h.offset.x + 31.7 * o, z * f + h.offset.z - 17.3 * o);
    norm += amp;
    amp *= h.persistence;
    f *= 2.0;
  }
  // Dividing by norm brings the sum back to the range of one noise call, about -0.5..0.5, and the
  // factor 2 makes that plus or minus the amplitude. With persistence 0.5 and three octaves norm
  // is 1.75.
  return h.amplitude * sum / norm * 2.0;
}

// Needs one value per sample of the line. The search halves the range while keeping along(lo) <=
// s, then blends between the two neighbouring samples.
double sampled(const std::vector<double>& values, const Polyline& line, double s) {
  if (values.empty()) return 0.0;
  s = std::clamp(s, 0.0, line.length());
  const auto& pts = line.points();
  std::size_t lo = 0, hi = pts.size() - 1;
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (line.along(mid) <= s)
      lo = mid;
    else
      hi = mid;
  }
  const double seg = line.along(hi) - line.along(lo);
  const double t = seg > 0.0 ? (s - line.along(lo)) / seg : 0.0;
  return lerp(values[lo], values[hi], t);
}

// Moving average over `half` samples each side (ends use what they have).
std::vector<double> smoothed(const std::vector<double>& v, int half) {
  std::vector<double> out(v.size());
  const int n = static_cast<int>(v.size());
  for (int i = 0; i < n; ++i) {
    double sum = 0.0;
    int count = 0;
    for (int k = std::max(0, i - half); k <= std::min(n - 1, i + half); ++k, ++count)
      sum += v[static_cast<std::size_t>(k)];
    out[static_cast<std::size_t>(i)] = sum / count;
  }
  return out;
}

// Solves a + r * t = c + s * u with cross products. Parallel segments count as not crossing and
// leave t unset; otherwise t is written even when the answer is false, so use it only after true.
bool segmentsCross(XZ a, XZ b, XZ c, XZ d, double& t) {
  const XZ r = b - a, s = d - c;
  const double den = r.x * s.z - r.z * s.x;
  if (std::fabs(den) < 1e-12) return false;
  const XZ ca = c - a;
  t = (ca.x * s.z - ca.z * s.x) / den;
  const double u = (ca.x * r.z - ca.z * r.x) / den;
  return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

}  // namespace

double Ground::RiverLine::surfaceAt(double s) const { return sampled(surface, line, s); }
double Ground::RoadLine::heightAt(double s) const { return sampled(height, line, s); }

Ground::Ground(Description& d) : d_(d) {
  // Rivers come first because site and pad levels are read from land with its channels cut. Pads
  // need the site levels, bridges need the water surfaces, and roads need both the bridges and the
  // pads' ground.
  buildRivers();
  buildSites();
  for (Pad& p : d_.pads) p.ground = p.fixedGround ? *p.fixedGround : beforeRoads(p.position.x, p.position.z);
  buildBridges();
  buildRoads();
}

double Ground::land(double x, double z) const {
  double h = d_.baseHeight + fractal(d_.hills, x, z);
  for (const Mountain& m : d_.mountains) {
    const double r = std::hypot(x - m.center.x, z - m.center.z) / m.radius;
    // Beyond the foot the base of the power below would be negative and give no number.
    if (r >= 1.0) continue;
    // A cone with a sharp top and concave flanks; the ridge noise is strongest half way up.
    const double profile = std::pow(1.0 - r, 1.7);
    // The sine is zero at the centre and at the foot, so the ridges neither change the summit's
    // height nor leave a step at the rim. Half way up the profile is about 0.31 of the full
    // height.
    const double ridges = m.roughness * std::sin(r * kPi) * noise(x / 140.0 + 5.1, z / 140.0 - 2.3) * 2.0;
    h += m.height * profile * (1.0 + ridges);
  }
  if (d_.coast) {
    const Coast& c = *d_.coast;
    // The noise varies with z only, so the shoreline has one x for each z. The sea lies on the low
    // x side: land fades to the sea floor across the beach's width, centred on the shore.
    const double shore = c.at + c.wobble * 2.0 * noise(z / c.wobbleWavelength + 3.7, 0.5);
    const double landShare = smoothstep(shore - c.beach / 2.0, shore + c.beach / 2.0, x);
    h = c.seaFloor + (h - c.seaFloor) * landShare;
  }
  return h;
}

double Ground::withWater(double x, double z) const {
  double h = land(x, z);
  for (const Lake& l : d_.lakes) {
    const double dist = std::hypot(x - l.center.x, z - l.center.z);
    if (dist >= l.radius + l.shore) continue;
    // A bowl below the water, then a shore rising gently from just above it back into the land.
    if (dist < l.radius) {
      const double q = dist / l.radius;
      // The bowl replaces the land instead of only cutting it, so low ground is raised to hold the
      // lake. With depth 5 the bed is 5.6 m under the water at the centre and 0.6 m at the rim.
      h = l.level - 0.6 - l.depth * (1.0 - q * q);
    } else {
      // Starts 0.4 m above the water and climbs 12 cm per metre, so 10 m out it is 1.6 m above,
      // before blending into the land.
      const double shore = l.level + 0.4 + (dist - l.radius) * 0.12;
      h = lerp(shore, h, smoothstep(l.radius, l.radius + l.shore, dist));
    }
  }
  if (riverGrid_) {
    for (const SegmentGrid::Hit& hit : riverGrid_->nearestPerLine({x, z})) {
      if (hit.line < 0) continue;
      const RiverLine& r = rivers_[static_cast<std::size_t>(hit.line)];
      const double half = r.river->width / 2.0, dist = hit.nearest.distance;
      if (dist >= half + r.river->bank) continue;
      const double w = r.surfaceAt(hit.nearest.s);
      const double across = std::clamp(dist / half, 0.0, 1.0);
      // The bed is a parabola, deepest on the centre line and 0.4 m under the water at the edge;
      // past the edge the bank rises 15 cm per metre.
      const double bed = w - 0.4 - r.river->depth * (1.0 - across * across);
      const double edge = dist <= half ? bed : w + (dist - half) * 0.15;
      const double keep = smoothstep(half * 0.9, half + r.river->bank, dist);
      // Taking the lower value means a river can only cut. Land already below the channel is left
      // as it is.
      h = std::min(h, lerp(edge, h, keep));
    }
  }
  return h;
}

double Ground::beforeRoads(double x, double z) const {
  double h = withWater(x, z);
  for (std::size_t i = 0; i < d_.sites.size(); ++i) {
    const Site& s = d_.sites[i];
    if (s.flatten <= 0.0) continue;
    const double dist = std::hypot(x - s.position.x, z - s.position.z);
    if (dist >= s.flatten) continue;
    // Level out to 65% of flatten, then eased back: with flatten 100 the ground is flat for 65 m
    // and untouched from 100 m on.
    h = lerp(siteGround_[i], h, smoothstep(s.flatten * 0.65, s.flatten, dist));
  }
  return h;
}

double Ground::afterRoads(double x, double z, double under) const {
  double h = under;
  if (!roadGrid_) return h;
  const auto hits = roadGrid_->nearestPerLine({x, z});
  for (std::size_t i = 0; i < hits.size(); ++i) {
    if (hits[i].line < 0) continue;
    // hits has one entry per road in the order of roads_, so i serves both. Roads are applied in
    // that order, so a later one lies over an earlier one where their strips meet.
    const RoadLine& r = roads_[i];
    const double flat = r.halfWidth() + r.road->shoulder;
    const double dist = hits[i].nearest.distance;
    if (dist >= flat + r.road->bank) continue;
    // Slightly below the road surface: the road's own mesh lies on top.
    const double target = r.heightAt(hits[i].nearest.s) - 0.08;
    h = lerp(target, h, smoothstep(flat, flat + r.road->bank, dist));
  }
  return h;
}

double Ground::height(double x, double z) const {
  const double under = beforeRoads(x, z);
  double h = afterRoads(x, z, under);
  for (const BridgeSpot& b : bridges_) {
    const RoadLine& r = roads_[static_cast<std::size_t>(b.road)];
    const XZ f = direction(b.yaw);
    const XZ rel = XZ{x, z} - b.at;
    const double along = std::fabs(dot(rel, f)), across = std::fabs(dot(rel, f.right()));
    const double reach = r.halfWidth() + r.road->shoulder + r.road->bank;
    // Drops road fill under the deck back to the channel's height, while keeping cuts. The outer 3
    // m at each end stay filled to carry the road onto the bridge: a span of 40 m is opened up to
    // 17 m from its middle.
    if (along < b.bridge->span / 2.0 - 3.0 && across < reach) h = std::min(h, under);
  }
  for (const Pad& p : d_.pads) {
    // The larger side sets a square aligned with the axes, so a 20 by 12 pad is level up to 12 m
    // from its centre in x and z, then eases out to flatten.
    const double half = std::max(p.sx, p.sz) / 2.0;
    const double dist = std::max(std::fabs(x - p.position.x), std::fabs(z - p.position.z));
    if (dist >= p.flatten) continue;
    const double keep = smoothstep(half + 2.0, p.flatten, dist);
    h = p.ground + (h - p.ground) * keep;
  }
  return h;
}

void Ground::buildRivers() {
  for (const River& r : d_.rivers) {
    RiverLine line;
    line.river = &r;
    line.line = Polyline(r.points, kRiverStep, true);
    // The water lies `below` under the land and never climbs on its way down; at the sea it meets the sea.
    const auto& pts = line.line.points();
    double lowest = 1e30;
    for (const XZ& p : pts) {
      // Uses land alone, since the river layer does not exist yet. The points must run from source
      // to mouth: the running minimum turns 12, 9, 11, 7 into 12, 9, 9, 7.
      lowest = std::min(lowest, land(p.x, p.z) - r.below);
      line.surface.push_back(std::max(lowest, d_.waterLevel));
    }
    // Averages 13 samples, about 100 m, to turn the steps of the running minimum into slopes; the
    // cap that follows holds the rule that water never rises downstream.
    line.surface = smoothed(line.surface, 6);
    for (std::size_t i = 1; i < line.surface.size(); ++i)
      line.surface[i] = std::min(line.surface[i], line.surface[i - 1]);
    rivers_.push_back(std::move(line));
  }
  // Pointers are taken only now, because growing rivers_ would have moved the lines.
  std::vector<const Polyline*> lines;
  double reach = 0.0;
  for (const RiverLine& r : rivers_) {
    lines.push_back(&r.line);
    // The widest channel with its bank, so the grid finds every river that withWater has to cut.
    reach = std::max(reach, r.river->width / 2.0 + r.river->bank);
  }
  if (!lines.empty()) riverGrid_ = std::make_unique<SegmentGrid>(lines, reach);
}

void Ground::buildSites() {
  // Each site needs an entry, even one that is not levelled, as beforeRoads looks them up by
  // index. Reading the height before any site is applied keeps the levels independent of site
  // order.
  for (const Site& s : d_.sites)
    siteGround_.push_back(s.fixedGround ? *s.fixedGround : withWater(s.position.x, s.position.z));
}

void Ground::buildBridges() {
  for (const Bridge& b : d_.bridges) {
    const auto road = std::find_if(d_.roads.begin(), d_.roads.end(), [&](const Road& r) { return r.name == b.road; });
    const auto river =
        std::find_if(rivers_.begin(), rivers_.end(), [&](const RiverLine& r) { return r.river->name == b.river; });
    // roads_ is still empty, so the line is built here with the same points and step as in
    // buildRoads; roadS therefore measures along the same samples.
    const Polyline roadLine(road->points, kRoadStep, true);
    const auto& rp = roadLine.points();
    const auto& wp = river->line.points();
    BridgeSpot best;
    double bestDist = 80.0;
    for (std::size_t i = 0; i + 1 < rp.size(); ++i)
      for (std::size_t k = 0; k + 1 < wp.size(); ++k) {
        double t = 0.0;
        if (!segmentsCross(rp[i], rp[i + 1], wp[k], wp[k + 1], t)) continue;
        const XZ at = rp[i] + (rp[i + 1] - rp[i]) * t;
        // A road may cross a river more than once; the crossing nearest to the bridge's given
        // point wins, and 80 m is the limit.
        if (distance(at, b.near) >= bestDist) continue;
        bestDist = distance(at, b.near);
        best.bridge = &b;
        best.road = static_cast<int>(road - d_.roads.begin());
        best.at = at;
        // With sample i at 120 m, a 4 m segment and t = 0.25 the crossing lies at 121 m.
        best.roadS = roadLine.along(i) + t * distance(rp[i], rp[i + 1]);
        best.yaw = yawOf(rp[i + 1] - rp[i]);
        best.water = river->surfaceAt(river->line.nearest(at).s);
      }
    if (!best.bridge)
      throw DataError("bridges/" + b.name + ": road '" + b.road + "' does not cross river '" + b.river +
                      "' within 80 m of [" + std::to_string(static_cast<int>(b.near.x)) + ", " +
                      std::to_string(static_cast<int>(b.near.z)) + "]");
    bridges_.push_back(best);
  }
}

void Ground::buildRoads() {
  for (std::size_t ri = 0; ri < d_.roads.size(); ++ri) {
    const Road& road = d_.roads[ri];
    RoadLine line;
    line.road = &road;
    line.line = Polyline(road.points, kRoadStep, true);
    const auto& pts = line.line.points();
    std::vector<double> h;
    // Keeps roads at least 1.5 m above the sea level; the averaging cannot undo this, since every
    // value is above that floor.
    for (const XZ& p : pts) h.push_back(std::max(beforeRoads(p.x, p.z), d_.waterLevel + 1.5));
    h = smoothed(h, 12);
    // Bridges lift the road over the river, with ramps no steeper than the road may climb.
    for (const BridgeSpot& b : bridges_) {
      if (b.road != static_cast<int>(ri)) continue;
      const double deck = b.water + b.bridge->clearance;
      for (std::size_t i = 0; i < pts.size(); ++i) {
        // Zero along the span, then the distance past its end. With a deck at 12 m and a maxGrade
        // of 0.1, the ramp has come down to 8 m after 50 m; the maximum below means it only ever
        // lifts the road.
        const double off = std::max(0.0, std::fabs(line.line.along(i) - b.roadS) - b.bridge->span / 2.0);
        h[i] = std::max(h[i], deck - off * road.maxGrade * 0.8);
      }
    }
    // Ends on an earlier road or on a pad take that height, blended in over the first metres.
    auto pin = [&](bool atStart) {
      const XZ end = atStart ? pts.front() : pts.back();
      std::optional<double> target;
      // roads_ holds only the roads built so far, so a junction takes its height from the road
      // listed earlier. The last match wins, and a pad overrides a road.
      for (std::size_t k = 0; k < roads_.size(); ++k) {
        const Polyline::Nearest n = roads_[k].line.nearest(end);
        if (n.distance < roads_[k].halfWidth() + 1.0) target = roads_[k].heightAt(n.s);
      }
      for (const Pad& p : d_.pads)
        if (std::max(std::fabs(end.x - p.position.x), std::fabs(end.z - p.position.z)) < p.flatten) target = p.ground;
      if (!target) return;
      const double delta = *target - (atStart ? h.front() : h.back());
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const double s = atStart ? line.line.along(i) : line.line.length() - line.line.along(i);
        // The end moves by the full delta and the shift fades out over 60 m; 15 m in, about 84% of
        // it is left.
        h[i] += delta * (1.0 - smoothstep(0.0, 60.0, s));
      }
    };
    pin(true);
    pin(false);
    // Grade limit both ways (cuts and fills where the land is steeper than the road may be).
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 1; i < h.size(); ++i) {
        const double step = road.maxGrade * (line.line.along(i) - line.line.along(i - 1));
        // Runs after the lifts and pins, so the grade has the last word over them. The first
        // height stays and any excess is carried on along the road: at 0.1 and 4 m samples,
        // neighbours differ by at most 0.4 m.
        h[i] = std::clamp(h[i], h[i - 1] - step, h[i - 1] + step);
      }
      // The decrement sits in the test so that i, being unsigned, runs from size - 2 down to 0
      // without wrapping.
      for (std::size_t i = h.size() - 1; i-- > 0;) {
        const double step = road.maxGrade * (line.line.along(i + 1) - line.line.along(i));
        h[i] = std::clamp(h[i], h[i + 1] - step, h[i + 1] + step);
      }
    }
    line.height = std::move(h);
    roads_.push_back(std::move(line));
  }
  // Read from the finished height line, so the deck follows the pins and the grade limit and may
  // differ from water plus clearance.
  for (BridgeSpot& b : bridges_) b.deck = roads_[static_cast<std::size_t>(b.road)].heightAt(b.roadS);
  std::vector<const Polyline*> lines;
  for (const RoadLine& r : roads_) {
    lines.push_back(&r.line);
    roadReach_ = std::max(roadReach_, r.halfWidth() + r.road->shoulder + r.road->bank);
  }
  // The extra 40 m are not needed for shaping; they let roadEdgeDistance answer for points beyond
  // the banks.
  if (!lines.empty()) roadGrid_ = std::make_unique<SegmentGrid>(lines, roadReach_ + 40.0);
}

// Sees only roads within the grid's reach. If the widest strip reaches 15 m from its centre line,
// the grid covers 55 m, and farther points get 1e9.
double Ground::roadEdgeDistance(XZ p) const {
  if (!roadGrid_) return 1e9;
  double best = 1e9;
  const auto hits = roadGrid_->nearestPerLine(p);
  for (std::size_t i = 0; i < hits.size(); ++i)
    if (hits[i].line >= 0) best = std::min(best, hits[i].nearest.distance - roads_[i].halfWidth());
  return best;
}

// The grid reaches only as far as the widest bank, so a point just past it already gets 1e9. Treat
// the result as a near-river test, not a distance across the map.
double Ground::riverEdgeDistance(XZ p) const {
  if (!riverGrid_) return 1e9;
  double best = 1e9;
  for (const SegmentGrid::Hit& hit : riverGrid_->nearestPerLine(p))
    if (hit.line >= 0)
      best = std::min(best, hit.nearest.distance - rivers_[static_cast<std::size_t>(hit.line)].river->width / 2.0);
  return best;
}

double Ground::lakeEdgeDistance(XZ p) const {
  double best = 1e9;
  // Lakes are circles checked one by one, so unlike the river and road distances this one is exact
  // at any range.
  for (const Lake& l : d_.lakes) best = std::min(best, distance(p, l.center) - l.radius);
  return best;
}

}  // namespace mapgen
