#pragma once
// Puts the traffic car on the same object on one of the traffic system's routes for a mission: route `wayhold`
// of the "LightoFastTraffisys" routes, from waypoint `way` (both counted from 1, as the mission data gives them).
// Done once, at the car's first start; a route or car that is not there is logged and nothing changes.

#include "engine/core/Behaviour.h"

class SetMissionWay : public qm::Behaviour {
 public:
  int wayhold = 1;  ///< route number, 1-based
  int way = 1;      ///< waypoint number, 1-based

 protected:
  void start() override;
};
