/*
 * Fades the music through the shared volumeLow flag: the static calls set the flag and store or
 * restore the playback position, and update then moves the volume frame by frame. Until awake has
 * registered a source, saving does nothing and loading only clears the flag.
 */
#include "game/core/musicManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/StoredKeys.h"

QM_COMPONENT(musicManager, qm::Behaviour) {
  type.field("isPlaying", &musicManager::isPlaying);
  type.staticField("audi", &musicManager::audi);
  type.staticField("volumeLow", &musicManager::volumeLow);
  type.op("saveTimeMusicAndStop", std::function<void(musicManager&, const std::string&)>(
                                      [](musicManager&, const std::string&) { musicManager::saveTimeMusicAndStop(); }));
  type.op("loadTimeMusicAndPlay", std::function<void(musicManager&, const std::string&)>(
                                      [](musicManager&, const std::string&) { musicManager::loadTimeMusicAndPlay(); }));
}

void musicManager::awake() { audi = gameObject().getComponent<qm::AudioSource>(); }

void musicManager::update() {
  qm::AudioSource* music = audi.get();
  if (!music) return;
  const float dt = qm::time().deltaTime;
  if (volumeLow) {
    if (music->volume > 0.0f) music->volume = std::max(0.0f, music->volume - dt);
    // The source stops only once silent, so the fade is heard to its end.
    if (music->volume <= 0.0f && music->isPlaying()) music->stop();
  } else if (music->volume < 1.0f) {
    music->volume = std::min(1.0f, music->volume + dt);
  }
}

void musicManager::saveTimeMusicAndStop() {
  qm::AudioSource* music = audi.get();
  if (!music || !music->isPlaying()) return;
  volumeLow = true;
  // The position is taken as the fade begins, so the passage heard while fading plays again on
  // resuming.
  stored::musicB.write(music->time());
}

void musicManager::loadTimeMusicAndPlay() {
  volumeLow = false;
  qm::AudioSource* music = audi.get();
  if (!music) return;
  if (stored::musicB.present()) music->setTime(stored::musicB.read());
  // Playing leaves the volume to update, which raises it from its current level.
  music->play();
}
