/*
 * Switches a particle system and a sound together; either may be absent, and the other still
 * works.
 */
#include "game/flight/SparksEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

QM_COMPONENT(SparksEffect, qm::Behaviour) {
  type.field("particles", &SparksEffect::particles);
  type.field("audio", &SparksEffect::audio);
}

void SparksEffect::awake() {
  // A reference that is already set is kept; the search only fills an empty one, and finding
  // nothing leaves that half of the effect silent or unseen.
  if (!particles) particles = gameObject().getComponentInChildren<qm::ParticleSystem>(true);
  if (!audio) audio = gameObject().getComponentInChildren<qm::AudioSource>(true);
}

void SparksEffect::ActiveSparks() {
  if (particles) particles->play();
  // A scrape that is already sounding keeps going rather than restarting with every new touch.
  if (audio && !audio->isPlaying()) audio->play();
}

void SparksEffect::DesactiveSparks() {
  if (particles) particles->stop();
  if (audio) audio->stop();
}
