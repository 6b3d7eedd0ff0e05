#pragma once
// The low-poly meshes of the map props (trees, houses and roofs, the temple, the bridge, the pier, boats, fences,
// rocks, the water tower...), written as assets/meshes/prop_<name>.obj. Each mesh carries its colours as vertex
// colours; the templates under templates/Props/ tint them with their material colour (white keeps them).

#include <string>

namespace mapgen {

/// Writes every prop mesh into `meshFolder`. False with a message when a file cannot be written.
bool writePropMeshes(const std::string& meshFolder, std::string& error);

}  // namespace mapgen
