#pragma once
// A traffic car's front sensor: a trigger volume ahead of the car on the traffic-sensor layer, which meets only
// vehicles (10) and the player's helicopter (8). While anything is inside the car is held braking; when the last
// object leaves it drives on. The helicopter coming inside sounds the horn once (one of `beepClips`), unless it is
// already sounding.
//
// One exception keeps junctions from locking: of two traffic cars whose sensors hold each of them because of the
// other, the one created first is not held by the other and drives on.
//
// Engine calls: awake (creation: the follower and the horn's source when not set), onTriggerEnter, onTriggerExit,
// update (each frame while something is inside: who gives way changes as the other car's sensor fills and empties).

#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class TrafficCar;
namespace qm {
class AudioSource;
class GameObject;
}  // namespace qm

class AIChecker : public qm::Behaviour {
 public:
  qm::Ref<TrafficCar> trafficCar;               ///< the car's follower (found in the parents when empty)
  int count = 0;                                ///< aiCars.size()
  std::vector<qm::Ref<qm::GameObject>> aiCars;  ///< what is inside, one entry per collider that entered
  std::vector<qm::SoundAddress> beepClips;      ///< horn sounds
  qm::Ref<qm::AudioSource> beepAudio;           ///< the horn's source (on this object when empty)

  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;

 protected:
  void awake() override;
  void update() override;

 private:
  bool givesWay(const qm::GameObject& entry) const;
  void refresh();
  bool holding_ = false;
};
