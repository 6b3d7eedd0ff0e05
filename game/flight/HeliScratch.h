#pragma once
// The short scrape of an object bumping into the player's helicopter: on a collision with a layer-8 collider while
// flying (Config::Step 1) it plays its sound. Put it on bump-prone props and vehicles.

#include "engine/core/Behaviour.h"

namespace qm {
class AudioSource;
}

class HeliScratch : public qm::Behaviour {
 public:
  static constexpr float kMaxCount = 0.95f;  ///< s: timeBTW2Plop stops counting here

  qm::Ref<qm::AudioSource> myAudio;  ///< the scrape (this object's own source when not set)
  float timeBTW2Plop = 0.0f;         ///< s since the last bump, counted up to 0.95

  void onCollisionEnter(const qm::Collision& collision) override;

 protected:
  void awake() override;
  void update() override;
};
