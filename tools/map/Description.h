#pragma once
// A flying map's short description (assets/maps/<Name>.json), as read and checked: the ground (hills, mountains,
// coast, rivers, lakes), the water level and the look of the ground, roads, bridges, pads, villages, sites (groups
// of hand-placed props: the temple, the harbour, the army base...), fields, forests and scattered trees, clearings,
// landmarks for the missions, solid obstacles, deadly lines and the border.
//
// Positions are world metres (x east, z north); heights world metres; yaw degrees from +z towards +x.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/map/Geometry.h"
#include "tools/map/Json.h"

namespace mapgen {

struct Hills {
  double amplitude = 0.0;   // m, peak to peak of the noise
  double wavelength = 1.0;  // m, of the first octave
  int octaves = 1;
  double persistence = 0.5;
  XZ offset;  // noise-space shift, picks another patch of the same noise
};

struct Mountain {
  std::string name;
  XZ center;
  double radius = 0.0;     // m, where it meets the plain
  double height = 0.0;     // m above the plain at the summit
  double roughness = 0.0;  // 0..1 share of ridge noise on its flanks
};

struct Coast {
  double at = 0.0;        // m, x of the shore line (sea to the west)
  double beach = 1.0;     // m, width of the slope from land down to the sea floor
  double seaFloor = 0.0;  // m
  double wobble = 0.0;    // m the shore line wanders east and west
  double wobbleWavelength = 1.0;
};

struct River {
  std::string name;
  double width = 0.0;      // m of water
  double bank = 0.0;       // m of slope on each side
  double depth = 0.0;      // m of water in the middle
  double below = 0.0;      // m the water surface lies below the land around it
  std::vector<XZ> points;  // from the source to the mouth
};

struct Lake {
  std::string name;
  XZ center;
  double radius = 0.0;  // m of water
  double shore = 0.0;   // m of slope around it
  double level = 0.0;   // m, height of the water surface
  double depth = 0.0;   // m
};

struct Road {
  std::string name;
  double width = 0.0;     // m of asphalt
  double shoulder = 0.0;  // m of level verge on each side
  double bank = 0.0;      // m over which the ground blends back to its own shape
  double maxGrade = 0.0;  // rise per metre the road may climb
  std::string avenue;     // tree template planted along it ("" none)
  double avenueSpacing = 0.0;
  std::vector<XZ> points;
};

struct Bridge {
  std::string name;
  std::string road, river;
  XZ near;                 // about where the road crosses the river (the crossing is found near it)
  std::string templ;       // bridge template, 60 m long along +z, deck top at y = 0
  double span = 0.0;       // m of bridge (the template is stretched to it)
  double clearance = 0.0;  // m from the water to the deck
};

struct Pad {
  std::string name;
  XZ position;
  double sx = 0.0, sy = 0.0, sz = 0.0;  // m: slab size
  double flatten = 0.0;                 // m from the centre over which the ground is levelled
  bool main = false;
  std::optional<double> fixedGround;  // m: level here instead of the natural ground
  double ground = 0.0;                // filled in: m, the levelled ground height
};

struct Placement {
  std::string templ;
  std::string name;
  XZ at;  // local to its site, or world for the world lists
  double yaw = 0.0;
  double scale = 1.0;
  std::optional<std::vector<double>> color;
};

struct Site {
  std::string name;
  XZ position;
  double yaw = 0.0;
  double flatten = 0.0;               // m radius levelled at the ground of the centre (0: leave the ground)
  std::optional<double> fixedGround;  // m: level at this height instead (a quay at the water)
  double clear = 0.0;                 // m radius kept free of scattered trees and houses
  std::string ground;                 // paint under it: "paved", "gravel", "dirt", "grass" or ""
  double groundRadius = 0.0;
  std::vector<Placement> objects;
  std::vector<std::vector<XZ>> fences;  // local polylines of fence
  std::string fenceTemplate;
};

struct Village {
  std::string name;
  XZ center;
  double radius = 0.0;
  int houses = 0;
  int seed = 0;
  std::vector<std::pair<std::string, double>> kinds;  // house templates with weights
  std::vector<std::vector<double>> wallColors;
  std::vector<std::pair<std::string, double>> trees;  // garden trees with weights
};

struct Fields {
  std::string name;
  XZ center;
  double sizeX = 0.0, sizeZ = 0.0;
  double yaw = 0.0;
  int cols = 1, rows = 1;
  int seed = 0;
  std::string hedge;  // tree template along some parcel edges ("" none)
};

struct Forest {
  std::string name;
  std::vector<XZ> outline;
  double spacing = 0.0;  // m between trees (jittered grid)
  int seed = 0;
  std::vector<std::pair<std::string, double>> kinds;
  bool marked = false;  // trees hidden by distance like other decorations
};

/// How far (m) a point lies inside a forest's outline, the outline wandering by some 30 m so woods do not end in
/// straight lines; negative outside.
double forestDepth(XZ p, const std::vector<XZ>& outline);

struct Rocks {
  double spacing = 0.0;  // m between candidate spots (jittered grid); 0: none
  int seed = 0;
  double minSlope = 0.0;   // degrees: boulders lie on slopes at least this steep...
  double minHeight = 0.0;  // m: ...or above this height
  double scaleMin = 1.0, scaleMax = 1.0;
  std::string templ;
};

struct Area {
  std::string name;
  std::vector<XZ> outline;
};

struct Landmark {
  std::string name;
  XZ position;
};

struct Solid {
  std::string name;
  int layer = 0;
  std::string shape;
  XZ position;
  double sx = 0.0, sy = 0.0, sz = 0.0;
  double yaw = 0.0;
  std::vector<double> color;
};

struct Deadly {
  std::string name;
  XZ from, to;
  double heightAboveGround = 0.0;
  double thickness = 0.0, depth = 0.0;  // m: height and width of the volume across the line
  int wires = 0;
  std::vector<double> color;
};

struct Borders {
  double inner = 0.0, outer = 0.0, height = 0.0, force = 0.0;
};

struct Look {
  double sandAbove = 0.0, snowHeight = 0.0;
  int texture = 0;        // px a side of the ground's colour map (0: height and slope colours only)
  double treeLine = 0.0;  // m above which no tree grows
  double steepest = 0.0;  // degrees of slope beyond which no tree or house stands
};

struct Description {
  std::string name;
  double size = 0.0;
  int samples = 0;
  double heightScale = 0.0;
  double baseHeight = 0.0;
  Hills hills;
  std::vector<Mountain> mountains;
  std::optional<Coast> coast;
  std::vector<River> rivers;
  std::vector<Lake> lakes;
  double waterLevel = 0.0;
  Look look;
  std::vector<Road> roads;
  std::vector<Bridge> bridges;
  std::vector<Pad> pads;
  std::vector<Village> villages;
  std::vector<Site> sites;
  std::vector<Fields> fields;
  std::vector<Forest> forests;
  Forest scatter;  // trees dotted over open land (outline empty: the whole map)
  Rocks rocks;     // boulders on steep and high ground
  std::vector<Area> clearings;
  std::vector<Landmark> landmarks;
  std::vector<Solid> solids;
  std::vector<Deadly> deadly;
  Borders borders;
};

/// Reads and checks a description; throws DataError naming the JSON path of the first problem.
Description readDescription(const json& doc, const std::string& file);

}  // namespace mapgen
