#pragma once
// The parking run (type 2, on "Mission"): a star run (StarRunMission) whose objective is "Follow your friend".
//
// Engine calls: awake, start (as StarRunMission).

#include "game/missions/types/StarRunMission.h"

class ParkingMain : public StarRunMission {
 protected:
  const char* objective() const override { return "Follow your friend"; }
};
