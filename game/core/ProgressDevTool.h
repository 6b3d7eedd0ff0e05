#pragma once
// Development aid for stored progress, set in scene data: at creation it can wipe the whole store, or mark the
// first `levelsCount` missions as won with three stars (adjusting the star total).

#include "engine/core/Behaviour.h"

class ProgressDevTool : public qm::Behaviour {
 public:
  bool isdelete = false;
  bool completeLevels = false;
  int levelsCount = 0;

 protected:
  void awake() override;
};
