/*
 * Passes the pilot's stick positions and presses to the shared InputState, and keeps a flag for
 * each so that what was set is undone once, by release() for the axes and beginFrame() for the
 * presses.
 */
#include "game/pilot/PilotControls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NamedAccess.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace {
// hold() pairs these names with the StickAxes members by index, so the order matters.
constexpr const char* kAxes[] = {"Vertical", "Horizontal", "Horizontal2", "Vertical2"};
constexpr const char* kSecondButton = "Brake";
}  // namespace

void PilotControls::hold(const StickAxes& axes) {
  qm::InputState& in = qm::InputState::instance();
  in.setAxisOverride(kAxes[0], axes.vertical);
  in.setAxisOverride(kAxes[1], axes.horizontal);
  in.setAxisOverride(kAxes[2], axes.horizontal2);
  in.setAxisOverride(kAxes[3], axes.vertical2);
  holding_ = true;
}

void PilotControls::release() {
  // With no hold of its own it leaves overrides set elsewhere alone.
  if (!holding_) return;
  qm::InputState& in = qm::InputState::instance();
  // NAN lifts the override; 0 would be a held, centred stick.
  for (const char* axis : kAxes) in.setAxisOverride(axis, NAN);
  holding_ = false;
}

void PilotControls::pressSecondButton() {
  // A repeat before the next beginFrame() sends no second down event.
  if (buttonDown_) return;
  qm::InputState::instance().buttonEvent(kSecondButton, true);
  buttonDown_ = true;
}

void PilotControls::pressEnter() {
  if (enterDown_) return;
  qm::InputState::instance().keyEvent(qm::Key::Return, true);
  enterDown_ = true;
}

void PilotControls::beginFrame() {
  // Enter comes first because the early return below would leave it down.
  if (enterDown_) {
    qm::InputState::instance().keyEvent(qm::Key::Return, false);
    enterDown_ = false;
  }
  if (!buttonDown_) return;
  qm::InputState::instance().buttonEvent(kSecondButton, false);
  buttonDown_ = false;
}

bool PilotControls::clickButton(qm::World& world, const std::string& objectName, const std::string& operation) {
  qm::GameObject* target = world.find(objectName);
  if (!target) {
    qm::log::error("autopilot: no active object '" + objectName + "' to press " + operation + " on");
    return false;
  }
  return qm::named::send(*target, operation, {}, "autopilot") > 0;
}
