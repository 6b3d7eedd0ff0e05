#pragma once
// Plane geometry on the map (x east, z north, metres): points, smoothed and resampled lines with their distance
// along, nearest-point queries through a grid index, polygons, a seeded random sequence and the noise.

#include <cstdint>
#include <vector>

namespace mapgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 180.0 / kPi;

struct XZ {
  double x = 0.0;
  double z = 0.0;
  XZ operator+(XZ o) const { return {x + o.x, z + o.z}; }
  XZ operator-(XZ o) const { return {x - o.x, z - o.z}; }
  XZ operator*(double s) const { return {x * s, z * s}; }
  double length() const;
  XZ normalized() const;
  /// The direction turned a quarter to the right (east of north is right).
  XZ right() const { return {z, -x}; }
};
double distance(XZ a, XZ b);
double dot(XZ a, XZ b);
/// Degrees from +z towards +x (the game's yaw) of a direction.
double yawOf(XZ dir);
/// The unit direction of a yaw in degrees.
XZ direction(double yawDeg);
/// A local offset (x right, z forward) turned by a yaw and added to an origin.
XZ place(XZ origin, double yawDeg, XZ local);

double smoothstep(double e0, double e1, double v);
double lerp(double a, double b, double t);
/// Gradient noise of the engine (about -0.5..0.5).
double noise(double x, double z);

/// A line through control points, smoothed (centripetal-free Catmull-Rom) and resampled to even steps, with the
/// distance along it at every sample.
class Polyline {
 public:
  Polyline() = default;
  /// `step` m between samples; `smooth` false keeps the control points' straight segments.
  Polyline(const std::vector<XZ>& control, double step, bool smooth);

  const std::vector<XZ>& points() const { return points_; }
  double length() const { return along_.empty() ? 0.0 : along_.back(); }
  double along(std::size_t i) const { return along_[i]; }
  /// Point and unit direction at a distance along.
  XZ at(double s) const;
  XZ directionAt(double s) const;

  struct Nearest {
    double distance = 1e30;  ///< m from the line
    double s = 0.0;          ///< m along it
    double side = 0.0;       ///< > 0 right of the line's direction
  };
  /// Nearest point of segment i (from sample i to i + 1).
  Nearest nearestOnSegment(XZ p, std::size_t i) const;
  /// Nearest point of the whole line (slow: for a few calls; use a SegmentGrid for many).
  Nearest nearest(XZ p) const;

 private:
  std::vector<XZ> points_;
  std::vector<double> along_;
};

/// Finds the lines' segments near a point quickly: a grid of cells listing the segments crossing them.
class SegmentGrid {
 public:
  /// `reach` m: the largest distance that queries will ask about.
  SegmentGrid(const std::vector<const Polyline*>& lines, double reach, double cell = 32.0);

  struct Hit {
    int line = -1;  ///< index into the lines, -1 when none within the reach
    Polyline::Nearest nearest;
  };
  /// The nearest line within the reach.
  Hit nearest(XZ p) const;
  /// The nearest point of each line within the reach (one entry per line, line -1 when out of reach).
  std::vector<Hit> nearestPerLine(XZ p) const;

 private:
  struct Entry {
    int line;
    std::uint32_t segment;
  };
  long key(long cx, long cz) const { return cx * 100003L + cz; }
  std::vector<const Polyline*> lines_;
  double reach_, cell_;
  std::vector<std::pair<long, std::vector<Entry>>> cells_;  // sorted by key
  const std::vector<Entry>* find(long cx, long cz) const;
};

bool insidePolygon(XZ p, const std::vector<XZ>& polygon);
/// Distance to a polygon's outline.
double distanceToOutline(XZ p, const std::vector<XZ>& polygon);

/// A small seeded random sequence (the same seed gives the same numbers on every machine).
class Rng {
 public:
  explicit Rng(std::uint64_t seed);
  std::uint64_t next();
  double uniform();                  ///< [0, 1)
  double range(double a, double b);  ///< [a, b)
  int below(int n);                  ///< 0 .. n - 1
  /// An index chosen by weights.
  std::size_t pick(const std::vector<double>& weights);

 private:
  std::uint64_t state_;
};

/// A stable hash of a few numbers (for choices that must not depend on the order of generation).
std::uint64_t hashOf(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0);

}  // namespace mapgen
