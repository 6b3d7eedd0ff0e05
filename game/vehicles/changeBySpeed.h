#pragma once
// The traffic probes' adjuster: a point that rides with the player's helicopter ("Player") at `posStop` while it
// hovers or at `posMove` (local to the helicopter, m) while it moves faster than 2 m/s. It is the probe boxes'
// `Center`, so cars are created on lanes that lead towards where the player is going. Moving fast it also switches
// the fourth probe box (the one behind) off and, with `canChangeSpawnDirection`, lets every box take waypoints
// whatever way their lane leads.
//
// It follows the helicopter's pose each frame rather than becoming its child, so that removing the helicopter
// (a respawn, the garage) does not take the adjuster with it; it then waits for the next "Player".
//
// Engine calls: lateUpdate (each frame: find and follow the helicopter). checkPosio is called by the traffic
// system before each spawn round.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

class checkerBox;
namespace qm {
class Body;
class GameObject;
}  // namespace qm

class changeBySpeed : public qm::Behaviour {
 public:
  static constexpr float kMovingSpeed = 2.0f;  ///< m/s of the helicopter's body above which it counts as moving

  static qm::Ref<qm::Body> rigido;  ///< the player helicopter's body, set by the flight model when it is created
  static bool seted;

  qm::Vec3 posStop;                             ///< m, local to the helicopter, while it hovers
  qm::Vec3 posMove;                             ///< m, local to the helicopter, while it moves
  std::vector<qm::Ref<checkerBox>> checkBoxes;  ///< the probe boxes; the fourth is the one switched off
  bool canChangeSpawnDirection = false;
  bool setedParent = false;  ///< riding with a helicopter

  /// Picks the hover or moving placement from the helicopter's speed (see the class comment).
  void checkPosio();

 protected:
  void lateUpdate() override;

 private:
  qm::Ref<qm::GameObject> player_;
  qm::Vec3 local_;
};
