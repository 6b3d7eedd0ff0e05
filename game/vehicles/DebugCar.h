#pragma once
// A test aid for driving scenes: makes the flying lesson (the catalogue's mission with Id 1) the current mission,
// so that scenes that read the current mission have one. Nothing when the catalogue has no such mission.
//
// Engine calls: awake (creation).

#include "engine/core/Behaviour.h"

class DebugCar : public qm::Behaviour {
 protected:
  void awake() override;
};
