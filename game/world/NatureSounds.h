#pragma once
// An ambient sound (birds, wind in the trees) that starts where the helicopter lands and fades with the distance
// from that point: volume 1 - distance / maxDist, silent and stopped from maxDist on, until the next landing. Silent
// while the game is paused (its state is kept).

#include "engine/core/Behaviour.h"

namespace qm {
class AudioSource;
}
class HelicopterController;

class NatureSounds : public qm::Behaviour {
 public:
  static constexpr float kLandedHeight = 1.0f;  ///< m: GroundDistance below this counts as landed

  qm::Ref<qm::AudioSource> audi;              ///< the ambient loop (this object's own source when not set)
  qm::Ref<qm::GameObject> pointStop;          ///< moved to the landing point (this object when not set)
  float distancePoint = 0.0f;                 ///< m, last measured distance from the helicopter to pointStop
  float maxDist = 0.0f;                       ///< m, audible radius (scene data)
  qm::Ref<qm::GameObject> Player;             ///< "Player"
  qm::Ref<HelicopterController> helicontrol;  ///< its flight model
  bool work = false;                          ///< the sound is active

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void findPlayer();
};
