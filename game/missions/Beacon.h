#pragma once
// An animated marker column: the BeaconRing parts among its children slide down at `Speed` and, when one falls below
// the world height `minY`, it is lifted by (maxY - minY), so the rings stream down forever. Their horizontal
// positions do not change. Units: m and m/s. Engine calls: awake (finds the rings), update (moves them).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

/// One sliding part of a Beacon (a marker, no behaviour of its own).
class BeaconRing : public qm::Behaviour {};

class Beacon : public qm::Behaviour {
 public:
  float minY = 0.0f;     ///< m, world height where a ring wraps
  float maxY = 10.0f;    ///< m, world height a wrapped ring comes back to (plus what it fell below minY)
  float Speed = 200.0f;  ///< m/s, fall speed
  std::vector<qm::Ref<BeaconRing>> allRing;  ///< the rings, found among the children when first active
  qm::Vec3 pos;                              ///< scratch

 protected:
  void awake() override;
  void update() override;
};
