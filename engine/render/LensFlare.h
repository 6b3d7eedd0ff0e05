#pragma once
// A glow sprite at its object (beacons, lamps, the sun's glare): a camera-facing additive disc whose size on screen
// follows `brightness` and not the distance. Drawn by cameras with lensFlares on; hidden behind nearer geometry.

#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace qm {

class LensFlare final : public Component {
 public:
  float brightness = 1.0f;  ///< 0 hides it; the sprite's size grows with it
  Color color = Color::white();
  float size = 0.04f;      ///< sprite diameter per unit of brightness, as a fraction of the screen height
  float depthBias = 0.5f;  ///< m the sprite is moved towards the camera before the depth test
  TextureAddress texture;  ///< texture address; "" = a soft round glow

  int registrySlot_ = -1;  // runtime-internal

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace qm
