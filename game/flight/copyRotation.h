#pragma once
// Gives its object the world rotation of another each frame.

#include "engine/core/Behaviour.h"

class copyRotation : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> tr;  ///< the object whose rotation is copied

 protected:
  void update() override;
};
