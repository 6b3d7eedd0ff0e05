#include "game/core/musicManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"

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
    if (music->volume <= 0.0f && music->isPlaying()) music->stop();
  } else if (music->volume < 1.0f) {
    music->volume = std::min(1.0f, music->volume + dt);
  }
}

void musicManager::saveTimeMusicAndStop() {
  qm::AudioSource* music = audi.get();
  if (!music || !music->isPlaying()) return;
  volumeLow = true;
  qm::prefs().setFloat("musicB", music->time());
}

void musicManager::loadTimeMusicAndPlay() {
  volumeLow = false;
  qm::AudioSource* music = audi.get();
  if (!music) return;
  if (qm::prefs().hasKey("musicB")) music->setTime(qm::prefs().getFloat("musicB", 0.0f));
  music->play();
}
