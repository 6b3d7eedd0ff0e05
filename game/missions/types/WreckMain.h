#pragma once
// The wreck transport's controller (type 37, on "Mission"): an old car wreck (or, in the tank variant, a broken
// tank) waits in the landscape. After the intro shot the player flies to the beacon, lowers the magnet onto the
// object and carries it to the delivery zone (WreckEnd) at the wrecking yard (the army base); the slow zones at
// both ends cap the speed and give a hint. Once everything is delivered the end pad is armed; on the pad the stars
// are the pickups taken (common rule) and the helicopter is put at ForcePosHeli after the win.
//
// The second button (type 37) reaches SecondBT through PlayerMoveCopter2::myWreckMain, set at creation; the magnet
// calls AttachCar at each grab.
//
// Engine calls: awake (creation), start (first active: the intro), update (each frame: the intro).

#include "game/flight/CargoGrabWatcher.h"
#include "game/missions/types/CargoMission.h"

class HelicopterController;

class WreckMain : public CargoMission, public CargoGrabWatcher {
 public:
  qm::Ref<HelicopterController> myHeli;  ///< on "Player"
  float initSpeedHeli = 0.0f;            ///< m/s, the top speed at start
  bool SlowMode = false;                 ///< the speed is capped
  bool tankDeliver = false;              ///< the tank variant
  qm::Ref<qm::GameObject> myBeacon;      ///< the beacon the arrow points at
  qm::Ref<qm::GameObject> beaconPos2;    ///< where it goes once the object is grabbed
  qm::Ref<qm::GameObject> SlowModeGrab;  ///< the slow zone at the pickup, off after the first grab
  bool onceGrab = true;                  ///< the first grab is still to come
  qm::Ref<qm::GameObject> ForcePosHeli;  ///< where the helicopter is put after the win

  /// From a slow zone: `id` 0 the pickup, other values the delivery.
  void EnterSlowMode(int id);
  void ExitSlowMode();
  void AttachCar() override;
  void missionPREOK() override;
  void MissionOK() override;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  const char* helpKey() const;
};
