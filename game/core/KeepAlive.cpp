/*
 * The first instance claims the static reference; a later copy returns before it can replace it.
 */
#include "game/core/KeepAlive.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

QM_COMPONENT(KeepAlive, qm::Behaviour) {}

void KeepAlive::awake() {
  if (instance_ && instance_.get() != this) {
    world().destroy(&gameObject());
    return;
  }
  instance_ = this;
  world().dontDestroyOnLoad(gameObject());
}
