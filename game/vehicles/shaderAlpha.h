#pragma once
// The fader of a traffic car: fades its renderers' opacity in or out at `speedChange` per second. A fade out of a
// car that no camera saw in the last frame ends at once. The renderers' materials become their own copies on the
// first fade, so one car's fade never shows on another.
//
// Engine calls: update (each frame: the first delay, the fade).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class MeshRenderer;
}

class shaderAlpha : public qm::Behaviour {
 public:
  std::vector<qm::Ref<qm::MeshRenderer>> renderObjs;  ///< the car's renderers; empty: every renderer under the car
  float Alpha_ = 1.0f;                                ///< current opacity, 0..1
  bool canChange = false;                             ///< a fade is running
  bool isHide = false;                                ///< fading out (else in)
  float speedChange = 5.0f;                           ///< opacity per second
  bool hided = false;                                 ///< fully faded out
  bool firstWait = false;                             ///< wait waitFirst seconds, then start the fade
  float waitFirst = 0.0f;                             ///< s

  /// Starts a fade out (true) or in (false).
  void SetAlpha(bool IsHide);

 protected:
  void awake() override;
  void update() override;
};
