#pragma once
// One waypoint of a traffic lane: a child of the lane's object (Waypoints_Holder), with a small trigger volume on
// the traffic layer (18) that the probe boxes and the cars' spawn blockers meet. Numbered from 1 by the road
// network's authoring: `holderId` is its lane's place among the lanes, `id` its place in the lane.
//
// A waypoint with at least one entry in `Turns` is a junction: a car reaching it takes one of the branches and
// drives on from the waypoint after the branch target (so a branch target is never its lane's last waypoint).
//
// Plain data: no hook runs per frame.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

class Waypoints_Holder;

class Waypoint : public qm::Behaviour {
 public:
  int holderId = 0;                      ///< 1-based number of its lane
  int id = 0;                            ///< 1-based position in its lane
  float percentspeed = 100.0f;           ///< speed limit here, percent of the car's own top speed
  std::vector<qm::Ref<Waypoint>> Turns;  ///< branch targets; non-empty makes this a junction
  bool useByChecker = false;             ///< a probe box has collected it this probe cycle
  bool disabledForSpawn = false;         ///< a car's spawn blocker covers it: no car is created here

  // Kept for editing and drawing only.
  float changedist = 30.0f;
  float radius = 1.0f;
  qm::Color color = qm::Color::white();
  bool isTurn = false;

  bool isJunction() const { return !Turns.empty(); }
  /// The lane this waypoint belongs to (its parent's Waypoints_Holder), or null.
  Waypoints_Holder* holder() const;
  /// Drops the waypoint onto the ground straight below it (layers 9, ground); nothing when no ground is below.
  void ToGround();
};
