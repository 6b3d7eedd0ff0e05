#pragma once
// The keyboard input of a desktop build: the named axes drive the control dispatcher on "Player" each frame
// (Forward from "Vertical", Turn from "Horizontal", Strafe from "Horizontal2", Altitude from "Vertical2", in that
// order) and the "Brake" button presses the second action button. Desktop additions: M toggles the map exactly as
// the map button does, and dragging with the right mouse button orbits the chase camera, which swings back behind
// the helicopter once the button is released.
// On the flying-scene controller's object; the controller calls UpdateMe each frame unless touches drive the game.

#include "engine/core/Behaviour.h"
#include "game/core/Partners.h"

class InputTactil;
class PlayerMoveCopter2;

class InputClavier : public qm::Behaviour, public ControlInput {
 public:
  qm::Ref<PlayerMoveCopter2> playerMove;  ///< the dispatcher on "Player"
  float orbitDegreesPerPixel = 0.3f;      ///< camera orbit per pixel of right-button mouse drag
  float TOUCH_SCALE_FACTOR = 0.2f;        ///< kept with the scene data; not read

  void StartMe() override;
  /// Reads the keys (and the mouse) and drives the dispatcher.
  void UpdateMe() override;

 private:
  bool findDispatcher();
  qm::Ref<InputTactil> touch_;   // the map toggle
  bool orbiting_ = false;        // the right button is held
  bool releasePending_ = false;  // the swing back is still to be turned on
};
