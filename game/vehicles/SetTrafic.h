#pragma once
// In a mission's data: switches the road traffic off (`disableTraffic`) or leaves it on for the mission, and marks
// that a mission is running (LigtoFastTraffic::inMission). Both are cleared again by the traffic system's creation,
// by the lost screen's home button, and when the mission part is removed (the mission is won, lost or left), so
// the traffic comes back in free flight.
//
// Engine calls: awake (creation), onDestroy (removal).

#include "engine/core/Behaviour.h"

class SetTrafic : public qm::Behaviour {
 public:
  bool disableTraffic = false;

 protected:
  void awake() override;
  void onDestroy() override;
};
