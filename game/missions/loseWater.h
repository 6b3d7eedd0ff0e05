#pragma once
// A water volume of a cargo mission: the first body to fall into it (a container, the load on the magnet, the
// helicopter) fails the mission once; anything entering after that is ignored, and so are trigger volumes carried by
// a body (the magnet's detection volume reaches well below the magnet).

#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "game/missions/MissionPartners.h"

class loseWater : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> mission;  ///< the object carrying the cargo controller (DockerBoat)
  bool losed = false;               ///< the failure was reported

  void onTriggerEnter(qm::Collider& other) override;

 private:
  qm::PartnerRef<WaterLossMission> controller_;
};
