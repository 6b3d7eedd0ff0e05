/*
 * Steps the pilot's task each frame until it finishes, then releases the controls, as it does when
 * a scene unloads.
 */
#include "game/pilot/AutopilotSystem.h"

#include "engine/core/World.h"

void AutopilotSystem::beginFrame(qm::World& world) {
  controls_.beginFrame();
  if (task_->finished()) {
    controls_.release();
    return;
  }
  task_->frame(world, controls_, world.time().deltaTime);
}

void AutopilotSystem::sceneUnloading(qm::World&) { controls_.release(); }
