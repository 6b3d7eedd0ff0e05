#pragma once
// The knock sound of obstacles hit by mission vehicles (on the scene object "DumpSFX"): one clip picked at random
// from `sfx`, played once at a volume that falls with the distance from the camera to what was hit, silent beyond
// distanceHeard. A clip still playing is not interrupted, so a pile of obstacles struck together makes one sound.
//
// Units: m.

#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class AudioSource;
}

class DumpSFX : public qm::Behaviour {
 public:
  static constexpr float kPitchLow = 0.91f;  ///< the pitch is drawn in [kPitchLow, kPitchHigh]
  static constexpr float kPitchHigh = 1.01f;

  qm::Ref<qm::AudioSource> audi;      ///< the source (this object's when not given)
  std::vector<qm::SoundAddress> sfx;  ///< the knock clips
  float distanceHeard = 150.0f;       ///< m, silent from here on
  float maxVolume = 1.0f;             ///< 0..1 at the camera

  /// The volume for a knock `distance` m from the camera.
  float volumeAt(float distance) const;
  /// A knock of `obj` heard from `cam` (both may be null: nothing), unless a knock still sounds.
  void playSFX(const qm::GameObject* cam, const qm::GameObject* obj);

 protected:
  void awake() override;
};
