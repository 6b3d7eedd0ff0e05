/*
 * Maps each asset kind to a fixed lower-case name for use in text.
 */
#include "engine/core/AssetAddress.h"

namespace qm {

const char* assetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Template: return "template";
    case AssetKind::Scene: return "scene";
    case AssetKind::Sound: return "sound";
    case AssetKind::Texture: return "texture";
    case AssetKind::Mesh: return "mesh";
    case AssetKind::Material: return "material";
    case AssetKind::Font: return "font";
    case AssetKind::DataFile: return "data file";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "asset";
}

}  // namespace qm
