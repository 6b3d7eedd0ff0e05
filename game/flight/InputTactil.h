#pragma once
// The touch input of the flying scene: two on-screen sticks ("Leftpad" and "RightPad"), the second action button
// ("SecondButton"), the map button ("MapButton") and, in the tilt mode, the device's tilt. Each frame it reads them
// and drives the control dispatcher on "Player" according to the control mode (Config::PadMode):
//
//   mode        left x   left y   right x   right y   tilt
//   0 joystick  strafe   climb    turn      forward   -
//   1 two pads  turn     climb    strafe    forward   -
//   2 tilt      strafe   climb    (hidden)  (hidden)  side tilt turns, front-back tilt flies forward
//
// The left stick gives a full command at a fifth of its travel, the right stick at half.
// On the flying-scene controller's object; the controller calls StartMe when first active and UpdateMe each frame
// on a touch device (or with --touch). The dispatcher and the tilt input on the helicopter are looked up again
// while the helicopter is not there yet.

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"
#include "game/core/Partners.h"

namespace qm {
class UIButton;
class VirtualJoystick;
}  // namespace qm

class GuiButton;
class InputGyro;
class PlayerMoveCopter2;

class InputTactil : public qm::Behaviour, public ControlInput {
 public:
  static constexpr float kLeftStickGain = 5.0f;   ///< full command at a fifth of the left stick's travel
  static constexpr float kRightStickGain = 2.0f;  ///< full command at half of the right stick's travel
  static constexpr float kMapSmall = 150.0f;      ///< canvas units, the map button as a mini-map
  static constexpr float kMapLarge = 720.0f;      ///< canvas units, the map button over the whole map
  static constexpr float kMapLockSeconds = 1.0f;  ///< s the map button ignores clicks after one

  qm::Ref<qm::UIButton> buttonMap;        ///< the button on "MapButton"
  qm::Ref<GuiButton> buttonBreak;         ///< the second action button on "SecondButton"
  qm::Ref<InputGyro> inGyro;              ///< the tilt input (this object, else "Player")
  qm::Ref<PlayerMoveCopter2> playerMove;  ///< the dispatcher on "Player"
  bool MapActive = false;                 ///< the full map is shown
  qm::Ref<qm::VirtualJoystick> leftpad;   ///< "Leftpad"
  qm::Ref<qm::VirtualJoystick> rightPad;  ///< "RightPad"
  qm::Vec2 zhuanxiang;                    ///< the left stick after scaling, -1..1
  qm::Vec2 MoveP;                         ///< the right stick after scaling, -1..1
  // Kept with the scene data; nothing reads them.
  float TOUCH_SCALE_FACTOR = 0.2f;
  float touchZoneWDiv2 = 100.0f;
  float touchZoneHDiv2 = 100.0f;
  float demiTourOldX = 0.0f;
  float demiTourOldY = 0.0f;
  float previousX = 0.0f;
  float previousY = 0.0f;
  bool buttonAction = false;

  /// Finds the partners and wires the second button and the map button.
  void StartMe() override;
  /// Reads the sticks (and the tilt) and drives the dispatcher.
  void UpdateMe() override;
  /// The map button's click: enlarges the map button to the whole map or shrinks it back. Ignored for a second
  /// after each toggle (also when called from the keyboard).
  void toggleMap();
  /// Called 1 s after shrinking the map: the button takes clicks again, the map is small.
  void btnClickEnable();
  /// Called 1 s after enlarging the map: the button takes clicks again, the map is large.
  void btnClickdis();

 private:
  bool findDispatcher();
  void setMapButton(float size, bool interactable);
  bool mapLocked_ = false;
};
