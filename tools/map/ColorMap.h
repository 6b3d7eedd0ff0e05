#pragma once
// The ground's colour map: one texture over the whole terrain (the terrain's detail texture, repeated once across
// the map), painted from the finished ground and the layout: grass, sand, rock, snow and the sea floor by height and
// slope, forest floor, field parcels with their rows, site grounds, river banks, roads with their verges, pads, and
// the dark spot under every tree. Texel (i, j) covers world x = (i + 0.5) / n * size wrapped into the map, likewise
// z with j: the terrain's texture coordinates are world position / size, so the map's centre is the texture's corner.

#include <cstdint>
#include <vector>

#include "tools/map/Description.h"
#include "tools/map/Ground.h"
#include "tools/map/Layout.h"

namespace mapgen {

/// RGBA8 pixels, rows from j = 0.
std::vector<std::uint8_t> paintGround(const Description& d, const Ground& ground, const Layout& layout,
                                      const GroundAt& groundAt, int size);

/// World coordinate of texel i of n across a map of `mapSize` m.
double texelToWorld(int i, int n, double mapSize);

}  // namespace mapgen
