/*
 * Supplies the plane maths that the map's ground is shaped with. Small vector helpers turn yaws
 * and offsets into points. Polyline turns control points into near-even samples with a running
 * distance, and SegmentGrid indexes the segments between samples, so a query tests the entries of
 * one cell instead of whole lines. The grid keeps pointers to the polylines it was given, so they
 * must stay alive and in place while it is used. The polygon tests, the random sequence and the
 * hash hold no link to the lines.
 */
#include "tools/map/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Noise.h"

namespace mapgen {

double XZ::length() const { return std::hypot(x, z); }
XZ XZ::normalized() const {
  const double l = length();
  // A vector too short to have a direction becomes +z, so callers such as directionAt still get a
  // unit vector and nothing divides by zero.
  return l > 1e-9 ? XZ{x / l, z / l} : XZ{0.0, 1.0};
}
double distance(XZ a, XZ b) { return std::hypot(a.x - b.x, a.z - b.z); }
double dot(XZ a, XZ b) { return a.x * b.x + a.z * b.z; }
double yawOf(XZ dir) { return std::atan2(dir.x, dir.z) * kDeg; }
XZ direction(double yawDeg) { return {std::sin(yawDeg / kDeg), std::cos(yawDeg / kDeg)}; }
// With yaw 90 forward is (1, 0) and right is (0, -1), so local (2, 5) lands at origin + (5, -2).
XZ place(XZ origin, double yawDeg, XZ local) {
  const XZ f = direction(yawDeg), r = f.right();
  return origin + r * local.x + f * local.z;
}

// The ends have zero slope, so blends built on it join without a crease. e0 and e1 must differ.
// For edges 0 and 60, v = 15 gives t = 0.25 and a result of about 0.156.
double smoothstep(double e0, double e1, double v) {
  const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}
double lerp(double a, double b, double t) { return a + (b - a) * t; }
double noise(double x, double z) {
  return static_cast<double>(qm::math::perlinNoise(static_cast<float>(x), static_cast<float>(z))) - 0.5;
}

// ---------------------------------------------------------------------------------------------------------------
// Polyline

namespace {

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there.
XZ catmullRom(XZ p0, XZ p1, XZ p2, XZ p3, double t) {
  const double t2 = t * t, t3 = t2 * t;
  auto f = [&](double a, double b, double c, double d) {
    return 0.5 * (2.0 * b + (-a + c) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t2 + (-a + 3.0 * b - 3.0 * c + d) * t3);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.z, p1.z, p2.z, p3.z)};
}

}  // namespace

Polyline::Polyline(const std::vector<XZ>& control, double step, bool smooth) {
  // A dense curve first, then even steps along it.
  std::vector<XZ> dense;
  const std::size_t n = control.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const XZ p1 = control[i], p2 = control[i + 1];
    // The first and last segments lack an outer neighbour, so one is made by mirroring the far
    // point through the near one. At least two control points are needed, since the resampling
    // below reads pairs of dense points.
    const XZ p0 = i > 0 ? control[i - 1] : p1 * 2.0 - p2;
    const XZ p3 = i + 2 < n ? control[i + 2] : p2 * 2.0 - p1;
    const int pieces = std::max(2, static_cast<int>(distance(p1, p2) / 2.0));
    for (int k = 0; k < pieces; ++k) {
      const double t = static_cast<double>(k) / pieces;
      dense.push_back(smooth ? catmullRom(p0, p1, p2, p3, t) : p1 + (p2 - p1) * t);
    }
  }
  // Each segment stops short of its own end, which the next one adds as its start, so only the
  // final control point is still missing.
  dense.push_back(control.back());
  std::vector<double> s(dense.size(), 0.0);
  for (std::size_t i = 1; i < dense.size(); ++i) s[i] = s[i - 1] + distance(dense[i - 1], dense[i]);
  const double total = s.back();
  // The step is adjusted to fit a whole number of times, so the last sample falls on the last
  // control point: 103 m at step 4 gives 26 steps of about 3.96 m.
  const int steps = std::max(1, static_cast<int>(std::round(total / step)));
  // Targets only grow, so j never has to go back and the resampling is a single walk along the
  // dense curve.
  std::size_t j = 0;
  for (int k = 0; k <= steps; ++k) {
    const double target = total * k / steps;
    while (j + 2 < dense.size() && s[j + 1] < target) ++j;
    const double segLen = s[j + 1] - s[j];
    const double t = segLen > 0.0 ? std::clamp((target - s[j]) / segLen, 0.0, 1.0) : 0.0;
    points_.push_back(dense[j] + (dense[j + 1] - dense[j]) * t);
  }
  // Measured again between the final samples, because their chords cut corners of the dense curve;
  // lookups by distance need values that match points_.
  along_.assign(points_.size(), 0.0);
  for (std::size_t i = 1; i < points_.size(); ++i) along_[i] = along_[i - 1] + distance(points_[i - 1], points_[i]);
}

XZ Polyline::at(double s) const {
  if (points_.size() < 2) return points_.empty() ? XZ{} : points_[0];
  s = std::clamp(s, 0.0, length());
  const auto it = std::upper_bound(along_.begin(), along_.end(), s);
  // The sample at or before s. At the very end upper_bound returns end(), and the next line steps
  // back to the last segment, where t becomes 1.
  std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, (it - along_.begin()) - 1));
  i = std::min(i, points_.size() - 2);
  const double seg = along_[i + 1] - along_[i];
  const double t = seg > 0.0 ? (s - along_[i]) / seg : 0.0;
  return points_[i] + (points_[i + 1] - points_[i]) * t;
}

XZ Polyline::directionAt(double s) const {
  const double l = length();
  // The direction is taken across up to 4 m, which evens out the corners between samples; near an
  // end the window shrinks to one side.
  const double a = std::clamp(s - 2.0, 0.0, l), b = std::clamp(s + 2.0, 0.0, l);
  return (at(b) - at(a)).normalized();
}

Polyline::Nearest Polyline::nearestOnSegment(XZ p, std::size_t i) const {
  const XZ a = points_[i], b = points_[i + 1];
  const XZ d = b - a;
  const double len2 = dot(d, d);
  const double t = len2 > 0.0 ? std::clamp(dot(p - a, d) / len2, 0.0, 1.0) : 0.0;
  const XZ q = a + d * t;
  Nearest n;
  n.distance = distance(p, q);
  n.s = along_[i] + t * std::sqrt(len2);
  // d is not a unit vector, so side is scaled by the segment's length and only its sign has a
  // plain meaning. For a segment from (0, 0) to (0, 10) and p = (3, 4), distance is 3 and side is
  // 30.
  n.side = dot(p - q, d.right());
  return n;
}

Polyline::Nearest Polyline::nearest(XZ p) const {
  Nearest best;
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const Nearest n = nearestOnSegment(p, i);
    if (n.distance < best.distance) best = n;
  }
  return best;
}

// ---------------------------------------------------------------------------------------------------------------
// SegmentGrid

SegmentGrid::SegmentGrid(const std::vector<const Polyline*>& lines, double reach, double cell)
    : lines_(lines), reach_(reach), cell_(cell) {
  std::vector<std::pair<long, Entry>> all;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const auto& pts = lines[l]->points();
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      // Each segment is entered in all cells its box touches once grown by reach, so the single
      // cell holding a query point already lists every segment within reach. floor is needed for
      // negative coordinates, which a plain cast would round towards zero.
      const double x0 = std::min(pts[i].x, pts[i + 1].x) - reach, x1 = std::max(pts[i].x, pts[i + 1].x) + reach;
      const double z0 = std::min(pts[i].z, pts[i + 1].z) - reach, z1 = std::max(pts[i].z, pts[i + 1].z) + reach;
      for (long cx = static_cast<long>(std::floor(x0 / cell)); cx <= static_cast<long>(std::floor(x1 / cell)); ++cx)
        for (long cz = static_cast<long>(std::floor(z0 / cell)); cz <= static_cast<long>(std::floor(z1 / cell)); ++cz)
          all.push_back({key(cx, cz), Entry{static_cast<int>(l), static_cast<std::uint32_t>(i)}});
    }
  }
  // Sorting by key brings a cell's entries together for the loop below and gives find the order
  // its binary search needs. Being stable, it keeps line and segment order within a cell, so ties
  // resolve the same way each run.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [k, e] : all) {
    if (cells_.empty() || cells_.back().first != k) cells_.push_back({k, {}});
    cells_.back().second.push_back(e);
  }
}

const std::vector<SegmentGrid::Entry>* SegmentGrid::find(long cx, long cz) const {
  const long k = key(cx, cz);
  const auto it = std::lower_bound(cells_.begin(), cells_.end(), k, [](const auto& c, long v) { return c.first < v; });
  return it != cells_.end() && it->first == k ? &it->second : nullptr;
}

SegmentGrid::Hit SegmentGrid::nearest(XZ p) const {
  Hit best;
  const auto* entries = find(static_cast<long>(std::floor(p.x / cell_)), static_cast<long>(std::floor(p.z / cell_)));
  if (!entries) return best;
  for (const Entry& e : *entries) {
    const Polyline::Nearest n = lines_[static_cast<std::size_t>(e.line)]->nearestOnSegment(p, e.segment);
    // A cell also lists segments farther off than reach, so the distance is checked again here.
    if (n.distance <= reach_ && n.distance < best.nearest.distance) best = {e.line, n};
  }
  return best;
}

std::vector<SegmentGrid::Hit> SegmentGrid::nearestPerLine(XZ p) const {
  // Indexed by line, with untouched entries keeping line -1, so callers may use the position as
  // the line's index.
  std::vector<Hit> out(lines_.size());
  const auto* entries = find(static_cast<long>(std::floor(p.x / cell_)), static_cast<long>(std::floor(p.z / cell_)));
  if (!entries) return out;
  for (const Entry& e : *entries) {
    const Polyline::Nearest n = lines_[static_cast<std::size_t>(e.line)]->nearestOnSegment(p, e.segment);
    Hit& h = out[static_cast<std::size_t>(e.line)];
    if (n.distance <= reach_ && n.distance < h.nearest.distance) h = {e.line, n};
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Polygons, random numbers

bool insidePolygon(XZ p, const std::vector<XZ>& poly) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const XZ a = poly[i], b = poly[j];
    // Counts edges crossed by a ray from p towards +x; an odd count means inside. The first test
    // skips edges level in z, so the division is never by zero, and counts a shared corner once.
    if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) inside = !inside;
  }
  return inside;
}

double distanceToOutline(XZ p, const std::vector<XZ>& poly) {
  double best = 1e30;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const XZ a = poly[j], d = poly[i] - poly[j];
    const double len2 = dot(d, d);
    const double t = len2 > 0.0 ? std::clamp(dot(p - a, d) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, distance(p, a + d * t));
  }
  return best;
}

Rng::Rng(std::uint64_t seed) : state_(hashOf(seed, 0x9E3779B97F4A7C15ull)) {}

std::uint64_t Rng::next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// The top 53 bits fill a double exactly, so the largest result stays just below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double a, double b) { return a + (b - a) * uniform(); }
// For n of 1 or less no number is drawn, so the sequence does not advance.
int Rng::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
std::size_t Rng::pick(const std::vector<double>& weights) {
  double total = 0.0;
  for (double w : weights) total += w;
  // Weights {1, 3} and a draw of 0.5 give r = 2; the first weight is passed, leaving 1, which is
  // below 3, so index 1 is chosen.
  double r = uniform() * total;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (r < weights[i]) return i;
    r -= weights[i];
  }
  // Reached when rounding leaves r past the last weight, or when all weights are zero.
  return weights.empty() ? 0 : weights.size() - 1;
}

std::uint64_t hashOf(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  // h carries over from value to value, so the order of the arguments matters. Changing any
  // constant here changes every Rng sequence too, as its seed passes through this hash.
  for (std::uint64_t v : {a, b, c}) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0x100000001B3ull;
    h ^= h >> 29;
  }
  return h;
}

}  // namespace mapgen
