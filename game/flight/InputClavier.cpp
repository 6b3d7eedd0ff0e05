/*
 * Polls the desktop axes, keys and mouse once per UpdateMe and passes them on as commands to the
 * PlayerMoveCopter2 found on "Player". Nothing is sent until that dispatcher exists. The
 * right-button drag is a small state machine over orbiting_ and releasePending_, which lets the
 * swing back of the view wait until the controls are live.
 */
#include "game/flight/InputClavier.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/Config.h"
#include "game/flight/InputTactil.h"
#include "game/flight/PlayerMoveCopter2.h"

QM_COMPONENT(InputClavier, qm::Behaviour) {
  type.field("playerMove", &InputClavier::playerMove);
  type.field("orbitDegreesPerPixel", &InputClavier::orbitDegreesPerPixel);
  type.field("TOUCH_SCALE_FACTOR", &InputClavier::TOUCH_SCALE_FACTOR);
  type.op("StartMe", &InputClavier::StartMe);
  type.op("UpdateMe", &InputClavier::UpdateMe);
}

namespace {
constexpr int kRightButton = 1;
}  // namespace

// Looks up only the references still unset, so it can run each frame. The result depends on the
// dispatcher alone: without touch_ only the M key has no effect.
bool InputClavier::findDispatcher() {
  if (!playerMove)
    if (qm::GameObject* player = world().find("Player")) playerMove = player->getComponent<PlayerMoveCopter2>();
  if (!touch_) {
    touch_ = gameObject().getComponent<InputTactil>();
    if (!touch_) touch_ = world().findObjectOfType<InputTactil>();
  }
  return static_cast<bool>(playerMove);
}

void InputClavier::StartMe() { findDispatcher(); }

void InputClavier::UpdateMe() {
  if (!findDispatcher()) return;
  PlayerMoveCopter2& move = *playerMove;
  move.Forward(qm::Input::getAxis("Vertical"));
  move.Turn(qm::Input::getAxis("Horizontal"));
  move.Strafe(qm::Input::getAxis("Horizontal2"));
  move.Altitude(qm::Input::getAxis("Vertical2"));
  if (qm::Input::getButtonDown("Brake")) move.SecondBT();

  if (qm::Input::getKeyDown(qm::Key::M) && touch_) touch_->toggleMap();

  // While the right button is held the view stays where it is dragged; on release it swings back (as soon as
  // the controls are live again, should the release come during a pause).
  if (qm::Input::getMouseButton(kRightButton)) {
    // Sent once per drag, on its first frame, as orbiting_ is still false only then.
    if (!orbiting_) move.ResetView(false);
    orbiting_ = true;
    // A new press cancels a swing back still waiting from an earlier release, which would
    // otherwise fire during this drag.
    releasePending_ = false;
    const qm::Vec2 d = qm::Input::mouseDelta();
    // Vertical mouse travel is the first argument and horizontal the second; 10 pixels at 0.3 give
    // 3 degrees.
    if (d.x != 0.0f || d.y != 0.0f) move.RotateView(d.y * orbitDegreesPerPixel, d.x * orbitDegreesPerPixel);
  } else if (orbiting_) {
    orbiting_ = false;
    releasePending_ = true;
  }
  if (releasePending_ && Config::controlsLive()) {
    move.ResetView(true);
    releasePending_ = false;
  }
}
