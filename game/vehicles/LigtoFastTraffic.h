#pragma once
// The road traffic of an open world (on "LightoFastTraffisys"; its child "Ways" holds the lanes). Every
// `RepiatTime` seconds the probe boxes (on `posChecker`) are moved to the camera, each collects the waypoints
// inside it, and `waitAfterMove` seconds later each box that found a free waypoint gets a car: a template drawn at
// random from `aiCarInst`, at most `maxCount` cars in all. The boxes are switched off from the spawn round until
// their next move. The cars then follow their lanes and remove themselves
// far from the camera (InstDestroyTraffic).
//
// A car is never created where it would stand inside another car or the helicopter: the spawn point must be clear
// of vehicles and the player's layer within kSpawnClearance m.
//
// `desibleSpawn` switches the traffic off (a mission's SetTrafic): the probes are parked far away and every car
// removes itself on its next frame. Creation clears it and `inMission`.
//
// Engine calls: awake (creation: the statics, the lanes, the camera), update (each frame: spawn round, probe
// cycle, test spawn, in that order).

#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "game/core/Partners.h"

class Waypoints_Holder;
class checkerBox;
class changeBySpeed;
namespace qm {
class GameObject;
}  // namespace qm

class LigtoFastTraffic : public qm::Behaviour, public TrafficRoutes {
 public:
  static constexpr float kParked = -5555.0f;      ///< m, where the probes wait while the traffic is off
  static constexpr float kSpawnClearance = 6.0f;  ///< m around a spawn point kept free of vehicles and the player

  static bool desibleSpawn;  ///< traffic is off: nothing is created and the cars remove themselves
  static bool inMission;     ///< a mission's scene part is active

  qm::Ref<qm::GameObject> PlayerCamera;               ///< the traffic's reference point ("Main Camera" if empty)
  float hideDistance = 400.0f;                        ///< m at which a car is removed
  std::vector<qm::Ref<Waypoints_Holder>> wayholders;  ///< the lanes, in child order of "Ways"
  std::vector<qm::TemplateAddress> aiCarInst;         ///< the car templates
  int countCars = 0;                                  ///< cars alive
  int maxCount = 12;                                  ///< most cars at once
  qm::Ref<qm::GameObject> posChecker;                 ///< carries the probe boxes
  std::vector<qm::Ref<checkerBox>> posCheckers;       ///< the probe boxes (those under posChecker when empty)
  float RepiatTime = 5.0f;                            ///< s, period of the probe cycle
  float repiatNow = 0.0f;                             ///< s left of it
  bool canSpawn = false;                              ///< a spawn round is due
  float waitAfterMove = 1.0f;                         ///< s between moving the probes and the spawn round
  float waitAfterMoveNow = 0.0f;                      ///< s left of it
  bool useChangeBySpeed = false;                      ///< adjust the probes to the player's speed
  qm::Ref<changeBySpeed> speedAdjuster;               ///< "changeBySpeed" in the data
  bool testSpawn = false;                             ///< create car template 0 at wayHN / wayN once
  bool randomSpawn = false;                           ///< ... at a random lane and waypoint instead
  int wayHN = 1;                                      ///< lane number, 1-based
  int wayN = 1;                                       ///< waypoint number, 1-based

  /// Creates car template `idCar` on waypoint `IDWay` of lane `wayHoldID` (all 0-based) unless maxCount cars exist
  /// or the spot is not clear; returns the car, or null.
  qm::GameObject* InstantiateAiCar(int idCar, int wayHoldID, int IDWay);

  // TrafficRoutes
  int wayholderCount() const override { return static_cast<int>(wayholders.size()); }
  qm::GameObject* wayholder(int index) const override;

 protected:
  void awake() override;
  void update() override;

 private:
  void spawnAi(float dt);
  void moveChecker(float dt);
  void testSpawnNow();
};
