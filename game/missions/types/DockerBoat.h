#pragma once
// The boat unloading's controller (type 39, on "Mission"): containers stand on a boat's deck. After the intro shot
// the player flies to the boat, grabs each container with the magnet and sets it down on the platform (DockerBend);
// hint zones at the boat and at the platform (DockerBslow) only show hints. A container that falls into the water
// (loseWater) loses the mission. Once all are delivered the end pad is armed; on the pad: three stars when no
// container has turned over, otherwise two when a star pickup reached the record's star2, else one. The delivery
// variant carries a tank with fixed English texts.
//
// The second button (type 39) reaches SecondBT through PlayerMoveCopter2::myDockerBoat, set at creation.
//
// Engine calls: awake (creation), start (first active: the intro), update (each frame: the intro, the stop on the
// result screens).

#include "game/missions/types/CargoMission.h"

class DockerBoat : public CargoMission, public WaterLossMission {
 public:
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"
  bool delivery = false;                      ///< the tank delivery variant
  qm::Ref<qm::GameObject> beacon;             ///< the beacon the arrow points at
  qm::Ref<qm::GameObject> pos2;               ///< where it goes once the grab zone is entered
  qm::Ref<qm::GameObject> meshBeacon;         ///< its visible mesh (delivery variant)
  qm::Ref<qm::GameObject> slowModeGrab;       ///< the grab-zone hint volume, off at its first entry
  qm::Ref<qm::GameObject> slowModeDrop;       ///< the drop-zone hint volume, off at its first entry

  /// From a hint zone: `id` 0 the grab zone, other values the drop zone.
  void EnterSlowMode(int id);
  /// Nothing: the speed is not capped in this kind.
  void ExitSlowMode() {}
  /// The progress line, with the beacon at the platform (every second once the grab zone was entered).
  void writeFire();
  void missionPREOK() override;
  void missionFAILED() override;
  void MissionOK() override;

 protected:
  void awake() override;
  void start() override;
  void update() override;
};
