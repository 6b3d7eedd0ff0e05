#pragma once
// A spot light (a searchlight): shines along its object's +z axis from its position, in a cone of `spotAngle`
// degrees (full angle) out to `range` m. Light falls off with distance (smoothly to 0 at the range) and softly
// across the cone's outer edge (the outer tenth of its half-angle). It lights lit surfaces only, casts no shadow,
// and is not dimmed by fog on its way (the surface it lights is, as any other). The renderer uses the oldest
// enabled spot light; the others do nothing.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace qm {

class World;

class SpotLight final : public Component {
 public:
  Color color = Color::white();
  float intensity = 1.0f;   ///< multiplies the colour at the light's centre line, near the light
  float range = 100.0f;     ///< m, where the light has faded to nothing
  float spotAngle = 30.0f;  ///< degrees, the cone's full opening (1..179)

  /// The spot light the renderer uses in `world` (oldest enabled), or nullptr.
  static SpotLight* main(const World& world);

  /// The share of the light (0..1) reaching a point `toPoint` away from the light (world, m) for a light pointing
  /// along `axis` (unit): the cone's edge and the distance fall-off, without the surface's angle. The lit shader
  /// computes the same.
  static float reach(const Vec3& axis, const Vec3& toPoint, float range, float spotAngle);

  int registrySlot_ = -1;  // runtime-internal

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace qm
