/*
 * Drives the renderer through the world's system callbacks. beginFrame and fixedStep let
 * interpolated transforms record their poses, and render then calls Impl::prepare, which either
 * only culls or builds a whole FrameData, and draws it if there is a GL backend. Scene loads make
 * the static batches, kept by the builder when frames are built and by the settled renderers
 * otherwise. Those settled renderers are also reachable through the world's render lists, so
 * attach and detach must keep that pointer in step with this object's life.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Terrain.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/FrameData.h"
#include "engine/render/GlBackend.h"
#include "engine/render/InterpolatedTransform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SettledRenderers.h"
#include "engine/render/Texture.h"

namespace qm {
namespace {

// Bodies and terrains are found by a scan of the world; newly made ones are picked up within this many frames.
constexpr std::int64_t kRescanFrames = 15;

float anisotropyFor(int quality) { return quality >= 2 ? 8.0f : quality == 1 ? 4.0f : 1.0f; }

}  // namespace

struct RenderSystem::Impl {
  std::unique_ptr<render::GlBackend> gl;
  bool buildFrames = false;  // GL and counted: the whole frame; null: culling only (settled)
  render::FrameBuilder builder;
  render::SettledRenderers settled;
  World* world = nullptr;  // whose render lists point at `settled`
  render::FrameData frame;
  std::shared_ptr<const render::OverlayBatch> overlay;
  // Far enough back that a first prepare at frame 0 scans: 0 - (-1000) is over kRescanFrames.
  std::int64_t lastScan = -1000;

  void rescan(World& world) {
    builder.bodies.clear();
    for (Body* b : world.findObjectsOfType<Body>()) builder.bodies.emplace_back(b);
    builder.terrainList.clear();
    for (Terrain* t : world.findObjectsOfType<Terrain>()) builder.terrainList.emplace_back(t);
    lastScan = world.time().frameCount;
  }

  void attach(World& w) {
    if (world == &w) return;
    detach();
    world = &w;
    // Set only when culling alone is done; with whole frames built, the lists keep their null
    // pointer.
    if (!buildFrames) renderLists(w).settled = &settled;
  }
  void detach() {
    // Another render system may have put its own pointer there since; only ours is taken back.
    if (world && renderLists(*world).settled == &settled) renderLists(*world).settled = nullptr;
    world = nullptr;
  }

  void prepare(World& world, int width, int height, FrameStats& stats) {
    // After a scan at frame 15, frame 29 keeps the lists and frame 30 scans again. The second test
    // catches a frame count that went back, as with a different world, which would otherwise wait
    // long for a scan.
    if (world.time().frameCount - lastScan >= kRescanFrames || world.time().frameCount < lastScan) rescan(world);
    attach(world);
    // Software GL filters anisotropically at many times the cost of a plain lookup: it stays off there.
    Texture::setAnisotropyLimit(gl && gl->softwareRasterizer() ? 1.0f : anisotropyFor(Platform::qualityLevel()));
    render::FrameCounts counts;
    if (!buildFrames) {
      builder.cull(world, settled, counts);
      // Clears the draw, triangle and visibility counts, which this path does not work out.
      stats = {};
      stats.cameras = counts.cameras;
      stats.staticBatches = static_cast<int>(settled.batchCount());
      return;
    }
    // Sprites are needed only for drawing, so the counted backend goes without them.
    builder.buildSprites = gl != nullptr;
    builder.build(world, width, height, frame, counts);
    frame.overlay = overlay;
    stats.cameras = counts.cameras;
    stats.drawCalls = counts.drawCalls;
    stats.triangles = counts.triangles;
    stats.visibleRenderers = counts.visible;
    stats.culledRenderers = counts.culled;
    stats.particles = counts.particles;
    stats.staticBatches = static_cast<int>(builder.batches.size());
  }
};

RenderSystem::RenderSystem(RenderBackend backend) : impl_(std::make_unique<Impl>()) {
  if (backend == RenderBackend::OpenGL) {
    std::string error;
    impl_->gl = render::GlBackend::create(error);
    if (!impl_->gl) log::error("the OpenGL renderer cannot start (" + error + "); nothing will be drawn");
  }
  // Decided after the GL attempt: if that failed, gl is null and this is false, which gives the
  // null backend's behaviour.
  impl_->buildFrames = impl_->gl || backend == RenderBackend::Counted;
}

RenderSystem::~RenderSystem() {
  // The world's lists may still point at settled, which dies with impl_, so the pointer is
  // withdrawn first.
  impl_->settled.clear();
  impl_->detach();
}

bool RenderSystem::hasGpu() const { return impl_->gl != nullptr; }

void RenderSystem::beginFrame(World& world) {
  for (InterpolatedTransform* t : renderLists(world).interpolated.items()) t->beforeSteps();
}

void RenderSystem::fixedStep(World& world, float) {
  for (InterpolatedTransform* t : renderLists(world).interpolated.items()) t->record();
}

void RenderSystem::render(World& world) {
  const Device& d = Device::current();
  // Runs even when the screen has no area, so visibility and stats stay current; only the drawing
  // is skipped.
  impl_->prepare(world, d.screenWidth, d.screenHeight, stats_);
  if (impl_->gl && d.screenWidth > 0 && d.screenHeight > 0) impl_->gl->draw(impl_->frame);
}

void RenderSystem::sceneUnloading(World&) {
  // Drops what was gathered from the old scene before its objects go; sceneLoaded fills it again.
  impl_->settled.clear();
  impl_->builder.batches.clear();
  impl_->builder.terrains.clear();
  impl_->builder.terrainList.clear();
  impl_->builder.bodies.clear();
}

void RenderSystem::sceneLoaded(World& world, const std::string&) {
  rebuildStaticBatches(world);
  impl_->rescan(world);
}

void RenderSystem::setOverlay(std::shared_ptr<const render::OverlayBatch> overlay) {
  impl_->overlay = std::move(overlay);
}

void RenderSystem::rebuildStaticBatches(World& world) {
  // The lists must point at settled before it adopts the batches, and this can run before the
  // first prepare.
  impl_->attach(world);
  if (!impl_->buildFrames) {
    // Merged meshes are for drawing: the null backend keeps only where each member stands.
    impl_->settled.adopt(render::buildStaticBatches(world, false), renderLists(world).loose);
    stats_.staticBatches = static_cast<int>(impl_->settled.batchCount());
    return;
  }
  impl_->builder.batches = render::buildStaticBatches(world);
  stats_.staticBatches = static_cast<int>(impl_->builder.batches.size());
}

bool RenderSystem::renderToImage(World& world, int width, int height, std::vector<std::uint8_t>& rgba,
                                 std::string& error) {
  if (!impl_->gl) {
    error = "there is no GPU renderer (headless or no OpenGL 3.3)";
    return false;
  }
  if (width <= 0 || height <= 0) {
    error = "the image size must be positive";
    return false;
  }
  // Cameras place their viewports on the device's screen; draw the frame as that screen at this size.
  Device& d = Device::current();
  // Both early returns come before this point, so the device's size is put back on every return
  // after it is changed.
  const int savedW = d.screenWidth, savedH = d.screenHeight;
  d.screenWidth = width;
  d.screenHeight = height;
  // A full prepare, so stats() then describes this image rather than the last screen frame.
  impl_->prepare(world, width, height, stats_);
  const bool ok = impl_->gl->drawToImage(impl_->frame, rgba, error);
  d.screenWidth = savedW;
  d.screenHeight = savedH;
  return ok;
}

bool RenderSystem::writeScreenshot(World& world, const std::string& path, std::string& error) {
  const Device& d = Device::current();
  std::vector<std::uint8_t> rgba;
  if (!renderToImage(world, d.screenWidth, d.screenHeight, rgba, error)) return false;
  // renderToImage has restored the screen size by now, so it matches the pixels in rgba.
  return writePng(path, d.screenWidth, d.screenHeight, rgba, error);
}

}  // namespace qm
