#pragma once
// Runtime-internal: turns a world into one frame's FrameData on the CPU: drawn poses, per-camera culling (frustum,
// layer mask, per-layer distance), visibility marks, instancing groups, static batch ranges, terrain levels of
// detail, transparent ordering, particle and flare sprites, and the shadow casters of the main camera.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderPose.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TerrainGeometry.h"

namespace qm {

class Body;
class Terrain;
class Texture;
class World;

namespace render {

struct FrameCounts {
  int cameras = 0;
  int drawCalls = 0;
  std::uint64_t triangles = 0;
  int visible = 0;
  int culled = 0;
  int particles = 0;
};

/// Terrain meshes, rebuilt when the heights, the position or the look change.
struct TerrainEntry {
  Ref<Terrain> terrain;
  std::uint64_t revision = 0;
  unsigned lookRevision = 0;
  const void* look = nullptr;
  Vec3 origin;
  TerrainGeometry geometry;
  std::shared_ptr<Texture> detail;
};

class FrameBuilder {
 public:
  /// Builds the frame for a target of width x height pixels (the device's screen size must match it).
  void build(World& world, int width, int height, FrameData& out, FrameCounts& counts);

  std::vector<StaticBatch> batches;
  std::vector<Ref<Body>> bodies;  ///< refreshed by the system now and then
  std::unordered_map<const Terrain*, TerrainEntry> terrains;
  std::vector<Ref<Terrain>> terrainList;  ///< refreshed with the bodies
  bool buildSprites = true;               ///< false without a GPU: particle and flare quads are counted, not built

 private:
  struct Group;
  const Mat4& worldMatrix(std::size_t rendererIndex);
  void updateTerrains();

  PoseResolver poses_;
  std::vector<Mat4> matrices_;
  std::vector<std::int64_t> matrixStamp_;
  std::int64_t stamp_ = 0;
  World* world_ = nullptr;
};

}  // namespace render
}  // namespace qm
