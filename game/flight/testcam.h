#pragma once
// A development camera: each physics step it turns towards its target's rotation offset by `rotateView`, by the
// share step time × `smooth` (normalised linear interpolation).

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

class testcam : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> target;
  qm::Vec3 rotateView;  ///< degrees added to the target's Euler angles
  float smooth = 5.0f;  ///< 1/s

 protected:
  void fixedUpdate() override;
};
