#pragma once
// Keeps a screen element over a world object: each frame the object is projected through a camera and the element
// is placed at that point of the canvas (the element anchored at the canvas centre).

#include "engine/core/Behaviour.h"

namespace qm {
class Camera;
class UIRect;
}  // namespace qm

class captureTargeto : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> WorldObject;  ///< the object marked
  qm::Ref<qm::Camera> Cam;              ///< the camera it is seen through
  qm::Ref<qm::UIRect> UI_Element;       ///< the marker
  qm::Ref<qm::UIRect> CanvasRect;       ///< the canvas (or panel) whose size spans the viewport

 protected:
  void update() override;
};
