#pragma once
// Runtime-internal: the render components of each world that are active and enabled, kept up to date by their
// onEnable/onDisable, so the renderer never scans every object. Game thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

class World;
class Camera;
class Light;
class SpotLight;
class MeshRenderer;
class ParticleSystem;
class WaterSurface;
class LensFlare;
class InterpolatedTransform;
namespace render {
class SettledRenderers;
}

template <class T>
class ComponentList {
 public:
  /// Adds `c` (no effect when already in); `slot` is the component's own index holder, -1 when out.
  void add(T* c, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(c);
    slots_.push_back(&slot);
  }
  void remove(int& slot) {
    if (slot < 0) return;
    const auto i = static_cast<std::size_t>(slot);
    items_[i] = items_.back();
    slots_[i] = slots_.back();
    *slots_[i] = static_cast<int>(i);
    items_.pop_back();
    slots_.pop_back();
    slot = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<int*> slots_;
};

struct RenderLists {
  std::int64_t lastRenderedFrame = 0;  ///< frame number of the last culling pass (0: never)
  /// The null backend's static renderers whose visibility is worked out when asked (nullptr for the others).
  render::SettledRenderers* settled = nullptr;
  ComponentList<Camera> cameras;
  ComponentList<Light> lights;
  ComponentList<SpotLight> spotLights;
  ComponentList<MeshRenderer> renderers;
  /// The renderers above that the null backend culls every frame: all but its settled ones.
  ComponentList<MeshRenderer> loose;
  ComponentList<ParticleSystem> particles;
  ComponentList<WaterSurface> water;
  ComponentList<LensFlare> flares;
  ComponentList<InterpolatedTransform> interpolated;
};

/// The lists of a world (made on first use).
RenderLists& renderLists(const World& world);

}  // namespace qm
