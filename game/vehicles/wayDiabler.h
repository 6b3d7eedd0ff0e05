#pragma once
// A traffic car's spawn blocker: a sphere trigger on the car (probe layer, 19) that marks every waypoint inside it
// `disabledForSpawn`, so that no car is created on or near a car. When the car is removed the blocker releases
// its waypoints first (EnablingWaypointsOnSpawn).
//
// Engine calls: onTriggerEnter and onTriggerExit (a waypoint comes inside or leaves), onDestroy (releases what it
// still holds, so a car removed some other way blocks nothing).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Waypoint;

class wayDiabler : public qm::Behaviour {
 public:
  std::vector<qm::Ref<Waypoint>> waypoints;  ///< inside the volume
  int count = 0;

  /// Releases the blocked waypoints, detaches from the car, switches the volume off and removes itself.
  void EnablingWaypointsOnSpawn();

  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;

 protected:
  void onDestroy() override;

 private:
  void releaseAll();
};
