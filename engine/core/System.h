#pragma once
// A runtime subsystem (physics, input, audio, rendering, GUI) plugged into a world's frame. Hooks run in the order
// systems were added, at these points of each frame:
//   beginFrame    first thing in the frame (input polling, scripted input)
//   fixedStep     inside each fixed step, after every behaviour's fixedUpdate (the physics step and its callbacks)
//   afterUpdate   after update and the scheduler, before lateUpdate
//   beginGui/endGui around the behaviours' onGui; beforeBehaviourGui right before each behaviour's onGui (so
//                 per-behaviour GUI state such as depth, colour and matrix starts fresh for each)
//   render        after onGui (drawing, or nothing when headless)
//   endFrame      last thing in the frame
// and at scene changes: sceneUnloading before the old scene's objects go, sceneLoaded after the new one is awake.

#include <string>

namespace qm {

class World;
class Behaviour;

class System {
 public:
  virtual ~System() = default;
  virtual const char* name() const = 0;
  virtual void beginFrame(World&) {}
  virtual void fixedStep(World&, float /*dt*/) {}
  virtual void afterUpdate(World&) {}
  virtual void beginGui(World&) {}
  virtual void beforeBehaviourGui(World&, Behaviour&) {}
  virtual void endGui(World&) {}
  virtual void render(World&) {}
  virtual void endFrame(World&) {}
  virtual void sceneUnloading(World&) {}
  virtual void sceneLoaded(World&, const std::string& /*sceneName*/) {}
};

}  // namespace qm
