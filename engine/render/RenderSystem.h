#pragma once
// The renderer: a world system that draws every enabled camera, in depth order, after the GUI phase of each frame.
//
//   world.addSystem(std::make_unique<RenderSystem>(RenderBackend::OpenGL));   // a GL 3.3 context is current
//   world.addSystem(std::make_unique<RenderSystem>(RenderBackend::Null));     // headless
//   world.addSystem(std::make_unique<RenderSystem>(RenderBackend::Counted));  // tests of what would be drawn
//
// The GL and counted backends build the whole frame on the CPU each frame: drawn poses (interpolated between fixed
// steps), frustum, layer mask and distance culling per camera, "visible last frame" for every renderer, static
// batches, terrain meshes, shadow casters and the ordered draw list with its counts; only the GL backend then
// sends it to the GPU. The null backend keeps of all that only what game code reads back: which renderers were
// visible in the last frame (isVisible), with the same answers, and it meets the same meshes, materials and
// textures in the same frames (a broken file is bad data in both). It culls the cameras' views and the renderers
// drawn on their own each frame; static renderers batched at the scene load are answered when asked
// (SettledRenderers). Game logic therefore behaves the same in a window and headless.
//
// What is drawn: MeshRenderers, every Terrain (with its TerrainRenderer look), WaterSurfaces, ParticleSystems and
// LensFlares, a sky for cameras that clear to it, fog and ambient light from RenderSettings, one directional Light
// with a shadow map around the main camera, and over it all the 2D overlay the GUI hands in (setOverlay).
// Quality (Platform::qualityLevel): 0 no shadow map, half the particles, no anisotropic filtering; 1 a 1024² shadow
// map, up to 4x anisotropy; 2 a 2048² shadow map, up to 8x anisotropy (Texture::setAnisotropy chooses within that;
// software GL never filters anisotropically: it costs too much there).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace qm {

namespace render {
struct OverlayBatch;
}

enum class RenderBackend {
  Null,     ///< nothing drawn or counted; visibility as drawn
  Counted,  ///< every frame built and counted as for the GPU, nothing drawn
  OpenGL    ///< drawn with GL 3.3
};

class RenderSystem final : public System {
 public:
  /// With RenderBackend::OpenGL a GL 3.3 core context must be current; when the GL backend cannot start, the
  /// system falls back to the null backend (logged; see hasGpu()).
  explicit RenderSystem(RenderBackend backend);
  ~RenderSystem() override;

  const char* name() const override { return "render"; }
  void beginFrame(World& world) override;
  void fixedStep(World& world, float dt) override;
  void render(World& world) override;
  void sceneUnloading(World& world) override;
  void sceneLoaded(World& world, const std::string& sceneName) override;

  /// What the last frame drew (all cameras together). The null backend counts only the cameras and the static
  /// batches.
  struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;  ///< GPU draw submissions (batches, instanced groups, terrain levels, sprites)
    std::uint64_t triangles = 0;
    int visibleRenderers = 0;  ///< renderer-camera pairs that passed culling
    int culledRenderers = 0;   ///< renderer-camera pairs that did not
    int staticBatches = 0;     ///< batches built at the last scene load
    int particles = 0;         ///< live particles drawn
  };
  const FrameStats& stats() const { return stats_; }
  bool hasGpu() const;

  /// Renders the world as it is now into an image of width x height (RGBA8, rows top to bottom), as the screen
  /// would show it at that size (the GUI included). False with a reason without a GPU.
  bool renderToImage(World& world, int width, int height, std::vector<std::uint8_t>& rgba, std::string& error);
  /// renderToImage at the device's screen size, written as a PNG.
  bool writeScreenshot(World& world, const std::string& path, std::string& error);

  /// The 2D overlay drawn over every camera, from the next frame drawn on (the GUI hands its output here each
  /// frame); nullptr: none. Only a renderer with a GPU draws it.
  void setOverlay(std::shared_ptr<const render::OverlayBatch> overlay);

  /// Rebuilds static batches now (a tool that placed static objects after the scene load).
  void rebuildStaticBatches(World& world);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

/// Writes RGBA8 pixels (rows top to bottom) as a PNG. False with a reason.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace qm
