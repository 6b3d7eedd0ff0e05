#pragma once
// The shape of the ground, world (x, z) in m to world height in m, in the order it is built:
//   land     hills, mountains and the coast
//   lakes    basins below their water level, rimmed so the water stays in them
//   rivers   channels whose water surface falls from the source to the sea, never rising
//   sites    levelled ground under villages' neighbours such as the temple or the army base
//   roads    level strips following each road's own height line (smoothed, limited in grade, joined at junctions,
//            lifted onto bridges), blending back into the land
//   bridges  the river channel kept open under each bridge
//   pads     levelled squares, last, so a pad is always flat
// Also answers the questions the layout asks: where the water, the roads and the rivers are.

#include <memory>
#include <string>
#include <vector>

#include "tools/map/Description.h"
#include "tools/map/Geometry.h"

namespace mapgen {

class Ground {
 public:
  explicit Ground(Description& d);  // fills in the pads' ground heights

  double land(double x, double z) const;
  /// The finished height.
  double height(double x, double z) const;

  struct RiverLine {
    const River* river = nullptr;
    Polyline line;
    std::vector<double> surface;  ///< m, water surface at each sample of the line
    double surfaceAt(double s) const;
  };
  struct RoadLine {
    const Road* road = nullptr;
    Polyline line;
    std::vector<double> height;  ///< m, road surface at each sample of the line
    double heightAt(double s) const;
    double halfWidth() const { return road->width / 2.0; }
  };
  struct BridgeSpot {
    const Bridge* bridge = nullptr;
    int road = -1;
    XZ at;
    double roadS = 0.0;  ///< m along the road
    double yaw = 0.0;
    double deck = 0.0;   ///< m, height of the road on it
    double water = 0.0;  ///< m, the river's surface under it
  };
  const std::vector<RiverLine>& rivers() const { return rivers_; }
  const std::vector<RoadLine>& roads() const { return roads_; }
  const std::vector<BridgeSpot>& bridges() const { return bridges_; }

  /// Distance (m) from the nearest road's edge (negative on it); 1e9 when none is near.
  double roadEdgeDistance(XZ p) const;
  /// Distance (m) from the nearest river's water edge (negative in it); 1e9 when none is near.
  double riverEdgeDistance(XZ p) const;
  /// Distance (m) from the nearest lake's water edge (negative in it).
  double lakeEdgeDistance(XZ p) const;

 private:
  double withWater(double x, double z) const;    // land, lakes, rivers
  double beforeRoads(double x, double z) const;  // ... and sites
  double afterRoads(double x, double z, double under) const;
  void buildRivers();
  void buildSites();
  void buildRoads();
  void buildBridges();

  Description& d_;
  std::vector<RiverLine> rivers_;
  std::vector<RoadLine> roads_;
  std::vector<BridgeSpot> bridges_;
  std::vector<double> siteGround_;
  std::unique_ptr<SegmentGrid> riverGrid_, roadGrid_;
  double roadReach_ = 0.0;
};

}  // namespace mapgen
