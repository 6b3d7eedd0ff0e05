#pragma once
// The sky dome and its own camera. At creation the sky object moves to its layer (skyBoxLayer) and gets a child
// camera "SkyboxCamera" that draws only that layer, first (depth -10) and over a solid colour; the world cameras in
// `cameras` then clear only their depth, so the world is drawn over the sky. Each frame the sky camera takes the
// rotation of the enabled world cameras (the last one in the list wins), so the dome turns with the view but never
// comes nearer. With skySpeed > 0 (and syncSky) the dome also turns slowly about world up for as long as it lives.

#include <vector>

#include "engine/core/Behaviour.h"

namespace qm {
class Camera;
}

class RealSky : public qm::Behaviour {
 public:
  static constexpr float kSkyCameraDepth = -10.0f;

  float skySpeed = 0.0f;                     ///< degrees per second about world up; 0: no rotation
  bool syncSky = true;                       ///< allow the rotation
  std::vector<qm::Ref<qm::Camera>> cameras;  ///< the world cameras the sky follows
  int skyBoxLayer = 8;                       ///< layer of the dome; the sky camera draws only it
  qm::Ref<qm::GameObject> skyCamera;         ///< "SkyboxCamera", created at creation

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  qm::Coroutine rotateSky();
};
