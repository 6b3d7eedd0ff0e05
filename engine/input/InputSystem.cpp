/*
 * Plays a time-ordered script into InputState and starts each input frame. beginFrame first queues
 * the releases left by the previous frame, then hands the due events to play, and last lets
 * InputState make the queue visible, so scripted input can be read in the frame it plays. The send
 * and click verbs go to a world object or the click handler instead.
 */
#include "engine/input/InputSystem.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/NamedAccess.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace qm {
namespace {
float num(const std::string& s) { return std::strtof(s.c_str(), nullptr); }
}  // namespace

InputSystem::InputSystem() = default;

// Events must be in time order, because beginFrame stops at the first one not yet due. The clock
// is not rewound, so events already past play in the next frame.
void InputSystem::setScript(std::vector<ScriptedEvent> events) {
  script_ = std::move(events);
  next_ = 0;
}

// Indexes the arguments without checking; parseInputScript has enforced their number for each
// verb.
void InputSystem::play(World& world, const ScriptedEvent& e) {
  InputState& in = InputState::instance();
  const auto& a = e.args;
  if (e.verb == "key") {
    in.keyEvent(keyFromName(a[0]), a[1] == "down");
  } else if (e.verb == "axis") {
    in.setAxisOverride(a[0], a[1] == "release" ? NAN : num(a[1]));
  } else if (e.verb == "button") {
    in.buttonEvent(a[0], a[1] == "down");
  } else if (e.verb == "touch") {
    const int id = std::atoi(a[0].c_str());
    const Vec2 p{num(a[2]), num(a[3])};
    if (a[1] == "down")
      in.touchDown(id, p);
    else if (a[1] == "move")
      in.touchMove(id, p);
    else
      in.touchUp(id, p);
  } else if (e.verb == "tap") {
    // A finger id no real finger uses, so a tap never ends a held touch.
    const Vec2 p{num(a[0]), num(a[1])};
    in.touchDown(9, p);
    // Captures p by value, since the lambda runs in the next beginFrame.
    releaseNextFrame_.push_back([p] { InputState::instance().touchUp(9, p); });
  } else if (e.verb == "tilt") {
    in.setAcceleration({num(a[0]), num(a[1]), num(a[2])});
  } else if (e.verb == "back") {
    in.keyEvent(Key::Escape, true);
    releaseNextFrame_.push_back([] { InputState::instance().keyEvent(Key::Escape, false); });
  } else if (e.verb == "send") {
    GameObject* target = world.find(a[0]);
    if (!target) {
      log::error("input script line " + std::to_string(e.line) + ": no active object '" + a[0] + "'");
      return;
    }
    named::send(*target, a[1], a.size() > 2 ? a[2] : std::string(), "input script send");
  } else if (e.verb == "click") {
    if (!click_ || !click_(world, a[0]))
      log::error("input script line " + std::to_string(e.line) + ": no button to click on '" + a[0] + "'");
  }
}

void InputSystem::beginFrame(World& world) {
  for (auto& release : releaseNextFrame_) release();
  // Cleared before the script plays, so releases added by play wait one frame.
  releaseNextFrame_.clear();
  // The events of this frame are those due by the time the frame starts.
  while (next_ < script_.size() && script_[next_].time <= clock_ + 1e-9) play(world, script_[next_++]);
  // Advanced after playing: with 0.1 s frames an event at 0.15 plays in the third frame, when the
  // clock reads 0.2.
  clock_ += world.time().unscaledDeltaTime;
  InputState::instance().beginFrame(world.time().unscaledDeltaTime);
}

}  // namespace qm
