#pragma once
// The volumes of the magnet transport missions, below "Mission" (each takes its controller up its parents when
// first active):
//   WreckEnd, DockerBend      the delivery zone: a liftable object (layer 11, tag "Aimant") not yet delivered that
//                             enters is marked delivered and counted (CargoMission::OneMoreTrash)
//   WreckSlowmode             a slow zone of WreckMain: counts the helicopter's colliders (layer 8) inside; the
//                             first in caps the speed (EnterSlowMode(ID)), the last out lifts the cap
//   DockerBslow               a hint zone of DockerBoat: the same count; entering shows the hint, leaving does
//                             nothing else
//   WreckStar, DockerBstar    a star pickup: the helicopter takes it once (CargoMission::getStar)
// ID 0 is the pickup (grab) place, any other value the delivery (drop) place.
//
// Engine calls: start (first active: the controller), onTriggerEnter/Exit (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/missions/types/HelicopterZone.h"

class CargoMission;
class DockerBoat;
class WreckMain;

/// The delivery zone's work, shared by both kinds.
class CargoDeliveryZone : public qm::Behaviour {
 public:
  qm::Ref<CargoMission> myMission;  ///< the controller up its parents
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};

class WreckEnd : public CargoDeliveryZone {};
class DockerBend : public CargoDeliveryZone {};

/// The star pickup's work, shared by both kinds.
class CargoStar : public qm::Behaviour {
 public:
  qm::Ref<CargoMission> myWaterLand;  ///< the controller up its parents
  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
};

class WreckStar : public CargoStar {};
class DockerBstar : public CargoStar {};

class WreckSlowmode : public HelicopterZone {
 public:
  int ID = 0;                    ///< 0 the pickup zone, other values the delivery zone
  qm::Ref<WreckMain> myMission;  ///< the controller up its parents
 protected:
  void start() override;
  void entered() override;
  void emptied() override;
};

class DockerBslow : public HelicopterZone {
 public:
  int ID = 0;                     ///< 0 the grab zone, other values the drop zone
  qm::Ref<DockerBoat> myMission;  ///< the controller up its parents
 protected:
  void start() override;
  void entered() override;
};
