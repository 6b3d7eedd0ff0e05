#pragma once
// Makes a traffic car pull over: a trigger volume at the car's origin (traffic-sensor layer: vehicles and the
// player's helicopter). The first time anything comes inside, the volume moves 8 m to the car's right and stays
// there in the world, the car stops following its lane and drives to that point and stops. The point is removed
// with the car.
//
// Engine calls: awake (creation: the partners when not set), onTriggerEnter.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class TrafficCar;
class CarAIControlLighto;

class giveWay : public qm::Behaviour {
 public:
  static constexpr float kPullOver = 8.0f;  ///< m to the car's right

  qm::Ref<TrafficCar> trafficControl;     ///< the car's follower
  qm::Ref<CarAIControlLighto> aiControl;  ///< the car's driver

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void awake() override;

 private:
  bool used_ = false;
};
