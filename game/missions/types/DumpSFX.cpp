/*
 * Plays one random knock at a time from a single audio source. playSFX measures the distance
 * between camera and struck object, has volumeAt turn it into a volume, then sets up the source
 * before starting it.
 */
#include "game/missions/types/DumpSFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"

QM_COMPONENT(DumpSFX, qm::Behaviour) {
  type.field("audi", &DumpSFX::audi);
  type.field("sfx", &DumpSFX::sfx);
  type.field("distanceHeard", &DumpSFX::distanceHeard);
  type.field("maxVolume", &DumpSFX::maxVolume);
}

void DumpSFX::awake() {
  if (!audi) audi = gameObject().getComponent<qm::AudioSource>();
}

float DumpSFX::volumeAt(float distance) const {
  if (distanceHeard <= 0.0f || distance >= distanceHeard) return 0.0f;
  // Linear fall: with maxVolume 1 and distanceHeard 150, a knock at 75 m gives 0.5.
  return maxVolume * (1.0f - distance / distanceHeard);
}

void DumpSFX::playSFX(const qm::GameObject* cam, const qm::GameObject* obj) {
  // The empty test also guards the draw below, which needs at least one clip to index.
  if (!audi || !cam || !obj || audi->isPlaying() || sfx.empty()) return;
  const float d = (cam->transform().position() - obj->transform().position()).length();
  audi->volume = volumeAt(d);
  if (audi->volume > 0.0f) audi->pitch = qm::Random::range(kPitchLow, kPitchHigh);
  audi->loop = false;
  audi->setClip(sfx[static_cast<std::size_t>(qm::Random::range(0, static_cast<int>(sfx.size())))].str());
  audi->play();
}
