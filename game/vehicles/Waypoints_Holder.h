#pragma once
// A traffic lane: the object whose children are its waypoints, in driving order. A car reaching the last waypoint
// drives on to the first. Lanes are the children of the traffic system's "Ways" object, named "w" n for the n-th.
//
// `waypoints` may be left empty in the data: creation then takes the Waypoint of each child in child order.
// With `useInreaseSpeed` the lane scales every speed limit by `increaseX` each frame, from the limits it had at
// creation. With `checksMod` creation also chains the checkpoint groups (AIChecks) on the waypoints' objects in
// lane order, the last one back to the first when `circleChecks` is set.
//
// Engine calls: awake (creation: the waypoint list and the initial limits), update (each frame: the scaling).

#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

class Waypoint;

class Waypoints_Holder : public qm::Behaviour {
 public:
  std::vector<qm::Ref<Waypoint>> waypoints;  ///< in driving order
  qm::TemplateAddress wayinst;               ///< template of a new waypoint (authoring)
  bool useInreaseSpeed = false;              ///< scale the speed limits by increaseX
  float increaseX = 1.0f;
  std::vector<float> speeds;  ///< percentspeed of each waypoint at creation
  bool checksMod = false;     ///< the lane also chains checkpoint groups for checkpoint cars and boats
  bool circleChecks = false;  ///< that chain is closed

  // Drawing and editing only.
  bool EditMode = false, AirMode = false, showPoint = true, showLines = true, colorizeWaypoints = false,
       loopGizmos = false;
  qm::Color color = qm::Color::white();
  qm::Vec3 posToSpawn;
  int nowPoint = 0;

  int count() const { return static_cast<int>(waypoints.size()); }
  /// Waypoint `index` (0-based), or null outside the lane.
  Waypoint* at(int index) const;

  // Authoring (building a road network, not used in play).
  /// Appends a copy of `wayinst` at the lane's pose or, unless `editorcamera`, at the last waypoint's; named "w"
  /// followed by the new count.
  void addwaypoint(bool editorcamera);
  /// Appends a copy of `wayinst` at `pos`.
  void checkRay(const qm::Vec3& pos);
  /// Drops every waypoint onto the ground below it.
  void groundall();
  void deleteallwaypoints();

 protected:
  void awake() override;
  void update() override;

 private:
  void chainChecks();
  Waypoint* appendCopy(const qm::Vec3& position, const qm::Quat& rotation);
};
