#pragma once
// Rocks a water texture to and fro: each (frameSkip-th) frame the main texture offset of its object's own material
// becomes (cos(curCount.x) x Amplitude.x, cos(curCount.y) x Amplitude.y), each curCount advancing by frame time x
// Speed radians and wrapping to 0 past 2 pi.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

namespace qm {
class MeshRenderer;
}

class TextureAnimatorLac : public qm::Behaviour {
 public:
  static constexpr float kTwoPi = 6.2831855f;

  qm::Vec2 Speed;      ///< radians per second, per axis
  qm::Vec2 Amplitude;  ///< texture units, per axis
  int frameSkip = 0;   ///< > 0: move only every frameSkip-th frame
  int frameCounter = 0;
  qm::Vec2 curCount;               ///< radians
  qm::Vec2 curPos;                 ///< the offset set last
  qm::Ref<qm::MeshRenderer> rend;  ///< this object's renderer, found when first active

 protected:
  void start() override;
  void update() override;
};
