#pragma once
// Heights of what lies below a point of the map, for the test pilot's terrain following: the top of the ground,
// buildings, props and solid scenery, or the water surface where it is higher. A ray cast straight down from
// above the highest mountain, so roofs and trees count; without colliders there it falls back to the terrain.

#include "engine/math/Vec3.h"

class GroundProbe {
 public:
  virtual ~GroundProbe() = default;
  /// m, world height of the highest surface at (x, z).
  virtual float surfaceHeight(float x, float z) const = 0;
  /// m, the highest surface on the straight line from `from` to `to` (x and z only), sampled every `step` m.
  float highestAlong(const qm::Vec3& from, const qm::Vec3& to, float step) const;
};

/// The probe on the current world's physics scene.
class WorldGroundProbe final : public GroundProbe {
 public:
  float surfaceHeight(float x, float z) const override;
};
