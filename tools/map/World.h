#pragma once
// The world template of a map (templates/Maps/<Name>World.json) and the meshes it names: the terrain, the sea,
// river and lake water with their crash volumes, the roads (meshes under meshes/<Name>/) and their traffic (Lanes.h),
// pads, solid obstacles, deadly lines, the border, every decoration of the layout (grouped by village and site, trees
// and small props in cells that the render-distance manager hides by distance), and the landmarks.

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Heightfield.h"
#include "tools/map/Description.h"
#include "tools/map/Ground.h"
#include "tools/map/Json.h"
#include "tools/map/Layout.h"
#include "tools/map/MeshBuilder.h"

namespace mapgen {

struct WorldOutput {
  Out world;
  std::vector<std::pair<std::string, MeshBuilder>> meshes;  ///< mesh address (meshes/<address>.obj) and geometry
};

WorldOutput buildWorld(const Description& d, const Ground& ground, const Layout& layout, const qm::Heightfield& field,
                       const std::string& groundTexture);

}  // namespace mapgen
