#pragma once
// An animated water plane: a semi-transparent surface of `size` (local x-z, scaled by the object) whose texture
// drifts by `scrollSpeed`, with a gentle swell. Drawn after opaque geometry. material() gives this surface's own
// material (colour, texture) for game code to change.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace qm {

class Material;
class Mesh;

class WaterSurface final : public Component {
 public:
  Vec2 size{100.0f, 100.0f};                ///< m, local x and z, centred on the object
  Color color{0.16f, 0.36f, 0.45f, 0.72f};  ///< alpha = opacity
  TextureAddress mainTexture;               ///< texture address; "" = plain colour with a procedural ripple texture
  Vec2 textureScale{0.05f, 0.05f};          ///< texture repeats per metre
  Vec2 scrollSpeed{0.02f, 0.013f};          ///< texture offset change per second
  float waveHeight = 0.08f;                 ///< m, swell amplitude
  float waveLength = 12.0f;                 ///< m
  bool fog = true;

  /// This surface's material (made on first use from the fields above).
  Material& material();
  /// The texture offset drawn now: scrollSpeed × game time, wrapped to 0..1.
  Vec2 textureOffset() const;

  // --- runtime-internal ---
  const std::shared_ptr<const Mesh>& meshData();
  const std::shared_ptr<Material>& drawnMaterial();
  bool hasDrawnMaterial() const { return material_ != nullptr; }
  int registrySlot_ = -1;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::shared_ptr<Material> material_;
  std::shared_ptr<const Mesh> mesh_;
  Vec2 meshSize_{0.0f, 0.0f};
};

}  // namespace qm
