#pragma once
// In a mission's data: switches the road traffic off (`disableTraffic`) or leaves it on for the mission, and marks
// that a mission is running (LigtoFastTraffic::inMission). The traffic comes back when the mission is left: the
// traffic system's creation and the lost screen's home button clear both.
//
// Engine calls: awake (creation).

#include "engine/core/Behaviour.h"

class SetTrafic : public qm::Behaviour {
 public:
  bool disableTraffic = false;

 protected:
  void awake() override;
};
