#pragma once
// Authoring of a road network (not used in play): numbers the lanes under its object and their waypoints as the
// traffic system expects them: lane i (1-based) is named "w" i, its waypoint j "w" i "w" j with holderId i and id j.

#include "engine/core/Behaviour.h"

class globalChangeName : public qm::Behaviour {
 public:
  int countWaypoints = 0;  ///< waypoints numbered by the last ChangeNames

  void ChangeNames();
};
