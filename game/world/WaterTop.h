#pragma once
// A water surface that a ground vehicle must not drive into: when the player's vehicle's water probe (a layer-8
// collider tagged "TopWater") enters its trigger while flying or about to fly (Config::Step 1 or 5), the vehicle
// fails (its car physics' FailedWater).

#include "engine/core/Behaviour.h"

class WaterTop : public qm::Behaviour {
 public:
  /// The car physics of "Player" (the component answering FailedWater), found at creation.
  qm::Ref<qm::Component> myCar;

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void awake() override;

 private:
  void findCar();
};
