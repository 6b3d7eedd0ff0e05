#pragma once
// The test pilot in the world's frame: a runtime system placed first in the frame, so what it holds on the controls
// is read by the game in the same frame, like a key pressed just before. It runs one PilotTask (a mission, a flight
// plan) in the flying scenes and does nothing where there is no helicopter. Once the task is finished the controls
// are the player's again.

#include <memory>

#include "engine/core/System.h"
#include "game/pilot/PilotControls.h"
#include "game/pilot/PilotTask.h"

class AutopilotSystem final : public qm::System {
 public:
  explicit AutopilotSystem(std::unique_ptr<PilotTask> task) : task_(std::move(task)) {}
  const char* name() const override { return "autopilot"; }
  void beginFrame(qm::World& world) override;
  void sceneUnloading(qm::World& world) override;

  PilotTask& task() { return *task_; }
  bool finished() const { return task_->finished(); }

 private:
  std::unique_ptr<PilotTask> task_;
  PilotControls controls_;
};
