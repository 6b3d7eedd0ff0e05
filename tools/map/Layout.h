#pragma once
// Where every decoration of a map stands: village houses along the roads with their gardens, the sites' hand-placed
// objects, bridges, fences, fields (their parcels), forest and scattered trees, avenues along roads. Trees keep off
// roads, water, steep rock, pads, fields, clearings and buildings. Everything follows from the description and its
// seeds, so the same description always gives the same layout.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/map/Description.h"
#include "tools/map/Ground.h"

namespace mapgen {

/// What the layout needs to know about a template: its footprint (from the root's box collider).
struct TemplateInfo {
  double radius = 2.0;  ///< m, half the larger side of the footprint
  double sx = 4.0, sz = 4.0;
  int layer = 0;  ///< the root's layer: 16 natural obstacles (trees, rocks), 25 small props
};

enum class Group {
  Building,  ///< always shown (cheap, seen from afar)
  Tree,      ///< hidden beyond the decoration distance (DistanceObject, by cell)
  Small,     ///< hidden beyond a third of it (DistanceObjectMini, by cell)
  Forest,    ///< forest trees (by cell; hidden like Tree when the forest is marked)
};

struct Item {
  std::string templ;
  std::string name;
  double x = 0.0, y = 0.0, z = 0.0;
  double yaw = 0.0;
  double scale = 1.0;
  double scaleX = 1.0;  ///< extra stretch along the object's x (short fence pieces)
  double scaleZ = 1.0;  ///< extra stretch along the object's z (bridges)
  std::optional<std::vector<double>> color;
  Group group = Group::Building;
  std::string owner;    ///< village or site name; "" for the map-wide lists
  bool marked = false;  ///< forest trees: hidden by distance
};

struct Parcel {
  XZ center;
  double halfX = 0.0, halfZ = 0.0, yaw = 0.0;
  int crop = 0;  ///< 0 wheat, 1 young green, 2 ploughed, 3 rapeseed, 4 meadow
  double rowsYaw = 0.0;
};

struct Layout {
  std::vector<Item> items;
  std::vector<Parcel> parcels;
  struct Place {
    std::string name;
    double x = 0.0, y = 0.0, z = 0.0;
  };
  std::vector<Place> places;       ///< landmarks for the missions: villages, sites, bridges, named points
  std::vector<std::string> notes;  ///< what the tool reports (houses placed per village)
};

using GroundAt = std::function<double(double x, double z)>;
using TemplateLookup = std::function<TemplateInfo(const std::string& address)>;

/// Lays out every decoration. `groundAt` is the finished ground as the game loads it.
Layout layOut(const Description& d, const Ground& ground, const GroundAt& groundAt, const TemplateLookup& templates);

}  // namespace mapgen
