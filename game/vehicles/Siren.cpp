/*
 * Drives the audio source on its own object, looking it up at each call, so without a source the
 * calls do nothing.
 */
#include "game/vehicles/Siren.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(Siren, qm::Behaviour) {
  type.field("a", &Siren::a);
  type.op("Play", &Siren::Play);
  type.op("Stop", &Siren::Stop);
}

void Siren::awake() {
  if (auto* source = gameObject().getComponent<qm::AudioSource>()) source->volume = kVolume;
}

void Siren::Play() {
  auto* source = gameObject().getComponent<qm::AudioSource>();
  if (!source) return;
  // An empty list has no valid index, so it is turned away before the pick; a clip already playing
  // is left alone.
  if (a.empty()) {
    qm::log::warning("Siren on \"" + gameObject().name() + "\": no clips to play");
    return;
  }
  source->setClip(a[static_cast<std::size_t>(VelkorUtils::nbRandom(static_cast<int>(a.size())))].str());
  source->play();
}

void Siren::Stop() {
  if (auto* source = gameObject().getComponent<qm::AudioSource>()) source->stop();
}
