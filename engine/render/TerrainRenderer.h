#pragma once
// The look of the Terrain on the same object (optional: a terrain without one is drawn with these defaults).
// Colours are chosen per vertex from height and slope: sand near the water, grass, rock on steep slopes, snow up
// high, with a little noise so large areas do not look flat; an optional detail texture is multiplied over them.
// The mesh detail follows the terrain's heightmapPixelError (screen pixels of allowed error).

#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace qm {

class TerrainRenderer final : public Component {
 public:
  float sandHeight = 3.0f;    ///< m (world height) below which the ground is sand
  float snowHeight = 400.0f;  ///< m above which it is snow
  float rockSlope = 38.0f;    ///< degrees of slope from which it is rock
  Color grassColor{0.32f, 0.47f, 0.20f, 1.0f};
  Color grassColor2{0.45f, 0.52f, 0.24f, 1.0f};  ///< mixed in by noise
  Color rockColor{0.47f, 0.44f, 0.40f, 1.0f};
  Color snowColor{0.93f, 0.94f, 0.97f, 1.0f};
  Color sandColor{0.76f, 0.70f, 0.52f, 1.0f};
  TextureAddress mainTexture;   ///< detail texture address, multiplied over the colours; "" = none
  float textureScale = 0.125f;  ///< detail texture repeats per metre
  bool receiveShadows = true;

  /// Increases whenever a field above is changed through touch() (the mesh colours are rebuilt then).
  void touch() { ++revision_; }
  unsigned revision() const { return revision_; }

 private:
  unsigned revision_ = 0;
};

}  // namespace qm
