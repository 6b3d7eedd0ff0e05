#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace qm {

QM_COMPONENT(AudioListener, Component) {}

namespace {

// Enabled listeners, oldest first. Worlds live on one thread each, so each thread keeps its own list.
thread_local std::vector<Ref<AudioListener>> gEnabled;

}  // namespace

AudioListener* AudioListener::current(const World& world) {
  std::erase_if(gEnabled, [](const Ref<AudioListener>& r) { return !r; });
  for (auto it = gEnabled.rbegin(); it != gEnabled.rend(); ++it)
    if (&(*it)->world() == &world && (*it)->isActiveAndEnabled()) return it->get();
  return nullptr;
}

void AudioListener::onEnable() {
  std::erase_if(gEnabled, [this](const Ref<AudioListener>& r) { return !r || r.get() == this; });
  gEnabled.emplace_back(this);
}

void AudioListener::onDisable() {
  std::erase_if(gEnabled, [this](const Ref<AudioListener>& r) { return !r || r.get() == this; });
}

}  // namespace qm
