#pragma once
// Development aid for a motion-captured character: each frame, each set switch fires the matching animation trigger
// ("run", "idle", "handsUp") on its object's animation component (by the operation "SetTrigger" with the name).

#include "engine/core/Behaviour.h"

class TestMocap : public qm::Behaviour {
 public:
  bool run = false;
  bool idle = false;
  bool handsUp = false;

 protected:
  void update() override;
};
