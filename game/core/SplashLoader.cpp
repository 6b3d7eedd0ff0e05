#include "game/core/SplashLoader.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

QM_COMPONENT(SplashLoader, qm::Behaviour) {
  type.field("nextScene", &SplashLoader::nextScene);
  type.field("delay", &SplashLoader::delay);
}

void SplashLoader::update() {
  if (loading_) return;
  waited_ += qm::time().deltaTime;
  if (waited_ < delay) return;
  loading_ = true;
  world().loadScene(nextScene);
}
