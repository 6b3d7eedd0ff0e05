#pragma once
// A traffic car's lane follower: it hands its AI driver (CarAIControlLighto) one waypoint after the other. When the
// car comes within `changeDistance` of its waypoint it takes the next one along the lane (the lane's first after
// its last); at a junction it takes a branch instead (a random one, or the next of a fixed `path` of branch
// indices), and drives on from the waypoint after the branch target, always along the lane for the next change.
// With `changeMaxSpeed` each waypoint's `percentspeed` sets the car's top speed until the next change.
//
// Engine calls: start (first active: the first target and the look-ahead handed to the placement), update (each
// frame: the distance and the change).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/Partners.h"

class CarAIControlLighto;
class CarControllerLighto;
class Waypoint;
class Waypoints_Holder;

class TrafficCar : public qm::Behaviour, public RouteFollower {
 public:
  static constexpr float kDrivingBrakeSensitivity = 2.0f;     ///< the driver's brake gain while driving
  static constexpr float kStoppedBrakeSensitivity = 5000.0f;  ///< and while held (brakes as hard as it can)

  qm::Ref<CarAIControlLighto> aiControl;   ///< the driver on the same object (found at start when empty)
  qm::Ref<CarControllerLighto> carLighto;  ///< the controller on the same object (found at start when empty)
  qm::Ref<Waypoints_Holder> wayHolder;     ///< current lane
  qm::Ref<Waypoint> wayPoint;              ///< current target waypoint
  int CurrentWayPoint = 0;                 ///< 0-based index of wayPoint in wayHolder
  float nowDistance = 0.0f;                ///< m to wayPoint
  float changeDistance = 8.0f;             ///< m at which the next waypoint is taken (positive)
  bool TurnPointNow = false;               ///< the last change was a branch
  bool SetFirstPoint = false;              ///< the look-ahead has been handed to the placement
  bool KnowPath = false;                   ///< follow `path` at junctions
  std::vector<int> path;                   ///< branch indices for successive junctions
  int pathNow = 0;
  bool loopPath = false;
  bool changeMaxSpeed = true;  ///< apply each waypoint's speed limit
  float maxSpeed = 0.0f;       ///< m/s, the car's own top speed, taken from the controller at start

  /// Lets the car drive (true) or holds it braking (false); a held car stays held through waypoint changes.
  void goBrake(bool CanDriving);
  /// Takes the next waypoint (see the class comment); `randomBranch` ignores `path`.
  void nextWaypoint(bool randomBranch = false);

  // RouteFollower: drives `route` (a lane object) from its waypoint `waypoint` (0-based).
  void followRoute(qm::GameObject* route, int waypoint) override;

 protected:
  void start() override;
  void update() override;

 private:
  void aimAtWaypoint();
  bool begun_ = false;
  bool held_ = false;  // goBrake(false) holds the car until goBrake(true)
};
