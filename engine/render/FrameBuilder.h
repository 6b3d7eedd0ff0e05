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
class Camera;
class Light;
class Terrain;
class Texture;
class World;

namespace render {

class SettledRenderers;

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
  /// What the null backend does instead: the cameras and their culling, with the visibility marks of the renderers
  /// drawn on their own and the views handed to `settled` for the others, and the meshes, materials and textures
  /// build() would load met as it meets them (a broken one is reported in the same frame); no draw is made,
  /// counted or ordered and no terrain mesh is built. Only `counts.cameras` is counted.
  void cull(World& world, SettledRenderers& settled, FrameCounts& counts);

  std::vector<StaticBatch> batches;
  std::vector<Ref<Body>> bodies;  ///< refreshed by the system now and then
  std::unordered_map<const Terrain*, TerrainEntry> terrains;
  std::vector<Ref<Terrain>> terrainList;  ///< refreshed with the bodies
  bool buildSprites = true;               ///< false without a GPU: particle and flare quads are counted, not built

 private:
  struct View;
  // The passes of build(), in the order they run. Each camera's passes append to its CameraPass; instanced and
  // single draws put their model matrices in FrameData::instances, sprites their quads in spriteVertices.

  /// Starts the frame: clears `f` and `counts`, takes the drawn poses of the bodies (interpolated between fixed
  /// steps), forgets last frame's world matrices, and rebuilds terrain meshes whose heights or look changed.
  void beginFrame(World& world, int width, int height, FrameData& f, FrameCounts& counts);
  /// Scene-wide light: the main directional light (or a default direction with no light), ambient, fog and sky
  /// colours from RenderSettings. Returns the light (nullptr: none).
  const Light* sceneLighting(World& world, FrameData& f);
  /// A camera's view: drawn pose, view and projection matrices, frustum, layer mask and per-layer cull distances.
  /// False when its viewport is under a pixel (the camera draws nothing).
  bool viewOf(Camera& camera, View& v);
  /// The camera's pass with its viewport, clear mode and matrices; a sky clear counts one draw (drawn by the backend
  /// after the opaque geometry).
  CameraPass cameraPass(const View& v, FrameCounts& counts);
  /// Static batches: one ranged draw per batch of the members that are still batched, visible and in range;
  /// marks them visible. Members that left their batch are drawn by rendererPass.
  void staticBatchPass(const View& v, CameraPass& pass, FrameCounts& counts);
  /// Single MeshRenderers (not batched): culled by layer, frustum and distance, marked visible; opaque ones grouped
  /// by mesh and material into instanced draws, transparent ones drawn one by one.
  void rendererPass(const View& v, CameraPass& pass, FrameData& f, FrameCounts& counts);
  /// Terrains: the chunks in the frustum and in range, each at the level of detail its distance allows, one ranged
  /// draw per level.
  void terrainPass(const View& v, CameraPass& pass);
  /// Water surfaces: blended draws with the swell (height, wave number, game time) for the vertex shader, sorted
  /// behind what floats on them.
  void waterPass(const View& v, CameraPass& pass, FrameData& f);
  /// Particle systems: camera-facing quads of every live particle (only counted without a GPU), one draw per
  /// system.
  void particlePass(const View& v, CameraPass& pass, FrameData& f, FrameCounts& counts);
  /// Lens flares (cameras that show them): camera-facing additive quads sized by distance, one draw over
  /// everything.
  void lensFlarePass(const View& v, CameraPass& pass, FrameData& f, FrameCounts& counts);
  /// Draw order: opaque by texture then mesh (fewer state changes), blended and sprites far to near; adds the
  /// pass's draws and triangles to the counts.
  void orderPass(CameraPass& pass, FrameCounts& counts);
  /// The shadow map of the main camera (or the last camera drawn): the light's box around what that camera looks
  /// at, snapped to whole texels, and the shadow casters inside it. Nothing without a light that casts shadows or
  /// at quality 0.
  void shadowPass(const Light* light, const std::vector<Camera*>& cameras, FrameData& f, FrameCounts& counts);

  // The passes of cull(), each the part of a build() pass that is not drawing.
  void markRenderers(const View& v);
  void touchWater(const View& v);
  void touchParticles(const View& v);
  void touchShadowCasters(const Light* light, const std::vector<Camera*>& cameras);

  /// What build() and cull() both start with: drawn poses of this frame, matrix slots, the frame's number.
  void startFrame(World& world);
  const Mat4& worldMatrix(std::size_t rendererIndex);
  /// Terrain meshes whose heights, place or look changed (or, without `geometry`, only their look's texture).
  void updateTerrains(bool geometry);

  PoseResolver poses_;
  struct Sphere {
    Vec3 centre;
    float radius = 0.0f;
    std::int64_t stamp = 0;      ///< the frame's stamp_ it was worked out in
    std::uint64_t owner = 0;     ///< whose sphere it is, by instance id (slots follow the loose list)
    const void* mesh = nullptr;  ///< the mesh it was worked out for
    std::uint64_t pose = 0;      ///< the owner's poseVersion then (0: not from a plain pose)
  };
  std::vector<Sphere> spheres_;  ///< cull(): bounding spheres of the loose renderers
  std::vector<Mat4> matrices_;
  std::vector<std::int64_t> matrixStamp_;
  std::int64_t stamp_ = 0;
  World* world_ = nullptr;
  std::int64_t frame_ = 0;  ///< the frame being built (visibility marks)
};

}  // namespace render
}  // namespace qm
