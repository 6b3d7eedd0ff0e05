#pragma once
// Runtime-internal, for the null backend: the static renderers batched at the scene load that have not changed
// since. Their bounding spheres are known and stay put, so whether one was seen in the last frame is worked out
// when game code asks (MeshRenderer::isVisible), from the cameras' views of that frame, instead of for each of them
// in every frame. The answer is the one the drawing backends give (they test the same spheres against the same
// views, FrameBuilder::staticBatchPass).
//
// What could change the answer is heard as it happens: the renderer switched on or off (its onEnable/onDisable),
// its object moved, re-parented or given another layer (the object's watcher), its mesh or material replaced. The
// first such change after a frame records that frame's answer before anything changes. A renderer that moves or
// gets another mesh, layer or material leaves, as it leaves its batch when drawn, and is culled with the other
// renderers every frame from then on; one switched on or off stays.
//
// Game thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectWatcher.h"
#include "engine/render/CullView.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/StaticBatch.h"

namespace qm {

class GameObject;
class MeshRenderer;

namespace render {

class SettledRenderers {
 public:
  SettledRenderers() = default;
  ~SettledRenderers();
  SettledRenderers(const SettledRenderers&) = delete;
  SettledRenderers& operator=(const SettledRenderers&) = delete;

  /// Takes the batches of a scene load (built without geometry) and starts watching their renderers' objects;
  /// the members leave `loose` (the renderers of RenderLists culled every frame).
  void adopt(std::vector<StaticBatch> batches, ComponentList<MeshRenderer>& loose);
  /// Forgets every batch and stops watching (scene unload, shutdown); members still switched on go back to `loose`.
  void clear();
  std::size_t batchCount() const { return batches_.size(); }

  /// A frame has been culled: the views of the cameras that drew in it (frame number `frame`).
  void frameCulled(std::int64_t frame, std::vector<CullView> views);
  /// When `r` is a member: true, with `seen` set to whether it was seen in the last frame culled (the caller has
  /// checked that it is active and enabled and that a frame has been culled). False for any other renderer.
  bool visible(const MeshRenderer& r, bool& seen) const;

  /// Whether `r` is one of the members still settled.
  bool holds(const MeshRenderer& r) const {
    int b = 0, i = 0;
    return find(r, b, i);
  }

  enum class Change { Enable, Disable, Mesh, Material };
  /// Told by a member just before the change takes effect (before an onEnable or onDisable registers it or takes
  /// it out of the render lists).
  void changing(MeshRenderer& r, Change change);

 private:
  // One watched object and the members on it.
  struct Watch final : ObjectWatcher {
    SettledRenderers* owner = nullptr;
    Ref<GameObject> object;
    std::vector<std::pair<int, int>> members;  // (batch, member)
    int remaining = 0;                         // members not left yet
    void poseChanged(GameObject& object) override;
    void layerChanged(GameObject& object) override;
  };
  // What is kept of each member: the answer for one culled frame when a change came after it, and its watch.
  struct Kept {
    std::int64_t cull = -1;  // cullCount_ it belongs to
    bool visible = false;
    Watch* watch = nullptr;
  };

  // Where `r` is among the members still settled: false when it is not one.
  bool find(const MeshRenderer& r, int& batch, int& index) const;
  bool seen(int batch, int index) const;
  // The last frame's answer for a member (whether it is on now aside).
  bool answer(const MeshRenderer& r, int batch, int index) const;
  // Records the last frame's answer for a member unless already recorded (`wasOn`: switched on in that frame).
  void keep(int batch, int index, bool wasOn);
  void leave(int batch, int index);
  void objectChanged(Watch& w);

  std::vector<StaticBatch> batches_;
  ComponentList<MeshRenderer>* loose_ = nullptr;
  std::vector<std::vector<Kept>> kept_;  // per batch, per member
  std::vector<std::unique_ptr<Watch>> watches_;
  std::vector<Watch*> unwatch_;  // every member left: stop watching at the next frame
  std::vector<CullView> views_;
  std::int64_t cullCount_ = 0;  // frames culled so far
  std::int64_t lastFrame_ = 0;  // frame number of the last one
};

}  // namespace render
}  // namespace qm
