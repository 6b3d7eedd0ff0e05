#pragma once
// A probe box of the traffic system: a trigger volume on the probe layer (19) that meets the waypoints (layer 18).
// The traffic system moves the boxes to the camera every probe cycle; each box collects the waypoints inside it
// whose lane leads towards its `Center` (or any, with `canSpawnMoveOutside`), never a junction nor a waypoint
// another box has, and then picks one at random that no car stands on: the traffic system creates a car there.
//
// Engine calls: onTriggerEnter (a waypoint comes inside), update (each frame while a choice is pending).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Waypoint;
namespace qm {
class GameObject;
}  // namespace qm

class checkerBox : public qm::Behaviour {
 public:
  std::vector<qm::Ref<Waypoint>> waypoints;  ///< collected this cycle
  int count = 0;                             ///< waypoints.size()
  qm::Ref<qm::GameObject> Center;            ///< reference point of the direction test
  qm::Ref<Waypoint> SpawnPoint;              ///< the chosen waypoint, or none
  int nWay = 0;                              ///< its id (1-based)
  int nholder = 0;                           ///< its holderId (1-based)
  bool goChecking = false;                   ///< a choice is pending
  bool canSpawnMoveOutside = false;          ///< accept waypoints whatever way their lane leads

  /// Releases the collected waypoints (no longer used by a box) and forgets them and the choice.
  void DeleteOldPoints();
  /// The entry test and collection of one waypoint (what a waypoint entering the volume does).
  void offer(Waypoint& w);

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void update() override;
};
