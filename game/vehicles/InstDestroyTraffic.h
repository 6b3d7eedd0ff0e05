#pragma once
// A traffic car's placement and removal. Once its lane follower hands over the waypoint to face, the car is put on
// its spawn waypoint: on the ground found by three rays down (under `tg1`, the front probe, `tg2`, the rear probe,
// and their midpoint), pitched along the slope between them, `addYspawn` m above the ground. From then on it is
// removed once it is farther than `hideDistance` from `playerCamera`, after fading out (at once when no camera sees
// it, or when the traffic is switched off). A car that has come within 0.67 × hideDistance of the camera's parent
// (the helicopter the camera follows) is from then on measured against that parent with the shorter distance.
//
// Each frame before the placement, a roll past 170 degrees (read 0..360) is set back to 0.
//
// Engine calls: update (each frame: roll, placement, second reference, removal).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

class LigtoFastTraffic;
class shaderAlpha;
class wayDiabler;
namespace qm {
class GameObject;
}  // namespace qm

class InstDestroyTraffic : public qm::Behaviour {
 public:
  static constexpr float kSecondReferenceShare = 0.67f;  ///< share of hideDistance for the camera's parent
  static constexpr float kSecondReferencePeriod = 1.0f;  ///< s between second-reference checks
  static constexpr float kSpawnPush = 200.0f;            ///< N along the car's forward axis with spawnAtSpeed
  static constexpr float kRollReset = 170.0f;            ///< degrees (0..360) past which the roll is reset

  bool fullInst = false;                     ///< placed
  qm::Ref<LigtoFastTraffic> trafficManager;  ///< the traffic system that created it
  qm::Ref<shaderAlpha> shader;               ///< its fader (found at creation when empty)
  qm::Ref<qm::GameObject> playerCamera;      ///< removal reference point
  float distanceNow = 0.0f;                  ///< m
  float hideDistance = 400.0f;               ///< m
  bool goHide = false;                       ///< removal has begun
  bool canSetPos = false;                    ///< the placement may run
  qm::Ref<qm::GameObject> SP;                ///< the spawn waypoint
  qm::Ref<qm::GameObject> SPLook;            ///< the waypoint to face
  qm::Ref<qm::GameObject> tg1;               ///< front ground probe on the car
  qm::Ref<qm::GameObject> tg2;               ///< rear ground probe on the car
  qm::Vec3 tg1pos, tg2pos, YhitSpawn;        ///< ground points found below them and their midpoint
  float angleSpawn = 0.0f;                   ///< degrees of pitch given to the car
  float addYspawn = 0.1f;                    ///< m above the ground
  bool spawnAtSpeed = false;                 ///< push the new car forwards
  int layerMaskSpawn = 1 << 9;               ///< layers the ground probes see
  qm::Ref<wayDiabler> wayDisabler;           ///< its spawn blocker (found at creation when empty)
  bool setByTrafficManager = false;          ///< created by the traffic system
  qm::Ref<qm::GameObject> firstCkechPoint;   ///< the first reference point
  qm::Ref<qm::GameObject> secondCheckPoint;  ///< its parent
  bool canRepiat = false;                    ///< the second-reference check is pending
  float waitRepiat = 0.0f;                   ///< s

  /// Puts the car on its spawn waypoint (steps 1-6 of the placement).
  void place();
  /// Removes the car now: the count, the spawn blocker, the car (once).
  void removeCar();
  /// An object the car leaves behind in the world (the point it pulls over to) is removed with it.
  void keepWithCar(qm::GameObject& object);

 protected:
  void awake() override;
  void update() override;

 private:
  bool removed_ = false;
  bool fadeStarted_ = false;
  qm::Ref<qm::GameObject> leftBehind_;
};
