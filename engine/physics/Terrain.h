#pragma once
// A heightfield terrain: its heights (for height sampling, the terrain collider and the renderer) and its render
// settings. The object's position is the terrain's min corner (x = 0, z = 0, height 0 of the heightfield); the
// terrain is never rotated or scaled.
//
// The heights come from a heightfield file (the `heightmap` field, a path under the assets folder, read in awake; see
// Heightfield.h for the format) or from code (setHeightfield). A file that cannot be read is logged and the
// terrain is flat at its object's height.

#include <memory>
#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace qm {

template <class T>
class TypeBuilder;
class Heightfield;

class Terrain final : public Component {
 public:
  static void describe(TypeBuilder<Terrain>& type);

  /// The first enabled terrain of the current world (creation order), nullptr when there is none.
  static Terrain* active();

  const std::string& heightmap() const { return heightmap_; }
  /// Sets the asset path and, once the terrain is awake, reads it at once.
  void setHeightmap(const std::string& assetPath);
  /// Replaces the heights (the terrain collider on the object follows at the next physics step).
  void setHeightfield(std::shared_ptr<const Heightfield> field);
  const std::shared_ptr<const Heightfield>& heightfield() const { return heightfield_; }
  /// Increases whenever the heights change.
  std::uint64_t revision() const { return revision_; }

  /// World height of the surface at the world position's x and z (bilinear between samples; outside the terrain the
  /// nearest edge). Without heights: the object's height.
  float sampleHeight(const Vec3& worldPosition) const;
  /// Extent in m: (sizeX, heightScale, sizeZ); zero without heights.
  Vec3 size() const;

  // Render settings, set by the quality code and read by the terrain renderer.
  float heightmapPixelError = 5.0f;     ///< screen pixels of allowed mesh error
  float basemapDistance = 1000.0f;      ///< m beyond which the low-detail base map is drawn
  float treeDistance = 5000.0f;         ///< m beyond which trees are not drawn
  float treeBillboardDistance = 50.0f;  ///< m beyond which trees are drawn as billboards
  float treeCrossFadeLength = 5.0f;     ///< m over which trees fade into billboards
  float detailObjectDensity = 1.0f;     ///< 0..1 share of grass and detail objects drawn
  float detailObjectDistance = 80.0f;   ///< m beyond which grass and detail objects are not drawn
  bool drawTreesAndFoliage = true;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void load();
  DataFilePath heightmap_;
  std::shared_ptr<const Heightfield> heightfield_;
  std::uint64_t revision_ = 0;
};

}  // namespace qm
