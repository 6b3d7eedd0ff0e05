#pragma once
// The world's input system: at the start of each frame it delivers the due scripted events and makes the input
// of the last frame visible to game code (see Input).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/ScriptedInput.h"

namespace qm {

class World;

class InputSystem final : public System {
 public:
  InputSystem();
  const char* name() const override { return "input"; }
  void beginFrame(World& world) override;

  /// Events to play, in time order.
  void setScript(std::vector<ScriptedEvent> events);
  bool scriptFinished() const { return next_ >= script_.size(); }
  /// How "click OBJECT" reaches a retained button (installed by the GUI); returns false when there is none.
  void setClickHandler(std::function<bool(World&, const std::string&)> handler) { click_ = std::move(handler); }

 private:
  void play(World& world, const ScriptedEvent& e);
  std::vector<ScriptedEvent> script_;
  std::size_t next_ = 0;
  double clock_ = 0.0;  // frame time since start, unscaled
  std::vector<std::function<void()>> releaseNextFrame_;
  std::function<bool(World&, const std::string&)> click_;
};

}  // namespace qm
