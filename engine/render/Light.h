#pragma once
// A directional light (the sun): shines along its object's +z axis. The renderer uses the oldest enabled one.
// Its shadow map covers the ground near the main camera (see RenderSystem for the quality levels).

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace qm {

class World;

class Light final : public Component {
 public:
  Color color = Color::white();
  float intensity = 1.0f;
  bool shadows = true;           ///< casts shadows from renderers with castShadows
  float shadowStrength = 0.6f;   ///< 0 no darkening .. 1 only ambient light in shadow
  float shadowDistance = 80.0f;  ///< m from the camera that the shadow map covers

  /// The light the renderer uses in the current world (oldest enabled), or nullptr.
  static Light* main();
  static Light* main(const World& world);
  /// The direction the light travels (world, unit).
  Vec3 direction() const;

  int registrySlot_ = -1;  // runtime-internal

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace qm
