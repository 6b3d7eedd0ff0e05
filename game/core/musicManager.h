#pragma once
// The background music's fader: fades the music out (and stops it) or back in at one volume unit per second, and
// remembers where the music was so a scene change can resume it.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

class musicManager : public qm::Behaviour {
 public:
  static inline qm::Ref<qm::AudioSource> audi;  ///< the music source (the last fader created registers its own)
  static inline bool volumeLow = false;         ///< fading out
  bool isPlaying = false;                       ///< not consulted

  /// Starts fading out and remembers the playback time under "musicB" (not saved).
  static void saveTimeMusicAndStop();
  /// Fades back in from the remembered playback time.
  static void loadTimeMusicAndPlay();

 protected:
  void awake() override;
  void update() override;
};
