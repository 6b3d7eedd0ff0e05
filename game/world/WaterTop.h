#pragma once
// A water surface that a ground vehicle must not drive into: when the player's vehicle's water probe (a layer-8
// collider tagged "TopWater") enters its trigger while flying or about to fly (Config::Step 1 or 5), the vehicle
// fails (its car physics' FailedWater).

#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"

class WaterTop : public qm::Behaviour {
 public:
  /// The car physics of "Player", found at creation (again on a touch, when the vehicle came later).
  qm::PartnerRef<WaterFailure> myCar;

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void awake() override;

 private:
  void findCar();
};
