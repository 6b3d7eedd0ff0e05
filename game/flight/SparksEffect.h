#pragma once
// The rotor and body strike effect: a shower of sparks with the grinding scrape. The flight model moves its object
// to the contact point and switches it: ActiveSparks when a blade or the body starts scraping, DesactiveSparks when the
// last contact ends, the helicopter crashes or is repaired.

#include "engine/core/Behaviour.h"

namespace qm {
class AudioSource;
class ParticleSystem;
}  // namespace qm

class SparksEffect : public qm::Behaviour {
 public:
  qm::Ref<qm::ParticleSystem> particles;  ///< the sparks (on this object or a child), found at creation
  qm::Ref<qm::AudioSource> audio;         ///< the scrape loop (on this object or a child), found at creation

  // Virtual so that a stand-in can watch the flight model switch them.
  /// Starts the sparks and the scrape sound (nothing new when they already run).
  virtual void ActiveSparks();
  /// Stops emitting (the live sparks finish) and stops the sound.
  virtual void DesactiveSparks();

 protected:
  void awake() override;
};
