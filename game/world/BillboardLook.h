#pragma once
// A billboard facing the screen: each frame its object looks along the main camera's forward direction, with the
// camera's up as up, so it stays parallel to the screen plane.

#include "engine/core/Behaviour.h"

namespace qm {
class Camera;
}

class BillboardLook : public qm::Behaviour {
 public:
  qm::Ref<qm::Camera> m_Camera;  ///< the main camera, taken at creation (or on the first frame it exists)

 protected:
  void awake() override;
  void update() override;
};
