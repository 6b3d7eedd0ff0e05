#pragma once
// Runtime-internal: the drawable mesh of a heightfield terrain. The field is cut into square chunks; every chunk
// has all its vertices at full detail, and each level of detail is an index list shared by all chunks (every 2^L-th
// vertex), with skirts hanging below the chunk edges so that neighbours at different levels show no cracks. Vertex
// colours come from height and slope (TerrainRenderer).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"

namespace qm {

class Heightfield;
class Mesh;
class TerrainRenderer;

namespace render {

struct TerrainGeometry {
  static constexpr int kMaxLods = 6;
  struct Lod {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };
  struct Chunk {
    Bounds bounds;  ///< world space
    std::int32_t baseVertex = 0;
    float error[kMaxLods] = {};  ///< m: the largest height error of each level
  };
  std::shared_ptr<Mesh> mesh;  ///< world-space vertices of every chunk; indices: the levels' lists
  std::vector<Lod> lods;
  std::vector<Chunk> chunks;
  int chunkCells = 0;

  /// Builds the geometry of `field` with its min corner at `origin`; `look` may be null (default colours).
  static TerrainGeometry build(const Heightfield& field, const Vec3& origin, const TerrainRenderer* look);

  /// The coarsest level whose error stays within `pixelError` on screen at `distance` (m), where `pixelsPerRadian`
  /// is the screen height over the vertical field of view.
  int chooseLod(const Chunk& c, float distance, float pixelsPerRadian, float pixelError) const;
};

}  // namespace render
}  // namespace qm
