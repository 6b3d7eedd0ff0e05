#pragma once
// Keeps its object turned like another: each frame its world Euler angles become those of `wh`.

#include "engine/core/Behaviour.h"

class Rotatewh : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> wh;  ///< the object copied

 protected:
  void update() override;
};
