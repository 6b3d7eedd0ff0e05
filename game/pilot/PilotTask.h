#pragma once
// One job of the test pilot (a flight plan, a mission), run by the AutopilotSystem once per frame at the very
// start of the frame, before the input of the frame is read.

namespace qm {
class World;
}
class PilotControls;

class PilotTask {
 public:
  virtual ~PilotTask() = default;
  /// One frame: look at the world, then hold the controls. `dt` is the frame's game time in s (0 while paused).
  virtual void frame(qm::World& world, PilotControls& controls, float dt) = 0;
  /// Nothing left to do (the controls are handed back).
  virtual bool finished() const = 0;
};
