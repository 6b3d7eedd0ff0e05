/*
 * Reads two virtual sticks, and in mode 2 the tilt, and turns them into Altitude, Turn, Strafe and
 * Forward calls on the dispatcher. StartMe looks up the on-screen controls and attaches the click
 * listeners; UpdateMe then does the per-frame work. The map toggle runs apart from that: toggleMap
 * changes the size at once and takes a lock, and a delayed call settles MapActive and releases it.
 */
#include "game/flight/InputTactil.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIRect.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/core/VelkorUtils.h"
#include "game/flight/GuiButton.h"
#include "game/flight/InputGyro.h"
#include "game/flight/PlayerMoveCopter2.h"

QM_COMPONENT(InputTactil, qm::Behaviour) {
  type.field("buttonMap", &InputTactil::buttonMap);
  type.field("buttonBreak", &InputTactil::buttonBreak);
  type.field("inGyro", &InputTactil::inGyro);
  type.field("playerMove", &InputTactil::playerMove);
  type.field("MapActive", &InputTactil::MapActive);
  type.field("leftpad", &InputTactil::leftpad);
  type.field("rightPad", &InputTactil::rightPad);
  type.field("zhuanxiang", &InputTactil::zhuanxiang);
  type.field("MoveP", &InputTactil::MoveP);
  type.field("TOUCH_SCALE_FACTOR", &InputTactil::TOUCH_SCALE_FACTOR);
  type.field("touchZoneWDiv2", &InputTactil::touchZoneWDiv2);
  type.field("touchZoneHDiv2", &InputTactil::touchZoneHDiv2);
  type.field("demiTourOldX", &InputTactil::demiTourOldX);
  type.field("demiTourOldY", &InputTactil::demiTourOldY);
  type.field("previousX", &InputTactil::previousX);
  type.field("previousY", &InputTactil::previousY);
  type.field("buttonAction", &InputTactil::buttonAction);
  type.op("StartMe", &InputTactil::StartMe);
  type.op("UpdateMe", &InputTactil::UpdateMe);
  type.op("toggleMap", &InputTactil::toggleMap);
  type.op("btnClickEnable", &InputTactil::btnClickEnable);
  type.op("btnClickdis", &InputTactil::btnClickdis);
}

namespace {

// The controls may still be switched off (the map button until start-up shows it, the pads until the controls
// appear): look them up whether active or not.
template <class T>
T* componentOn(const char* objectName) {
  // Gives null both when the object is missing and when it lacks the component, so callers test
  // the result once.
  qm::GameObject* o = qm::world().findIncludingInactive(objectName);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

// Fills only what is still unset. The tilt input is taken from this object first and from "Player"
// second, and its absence does not make the result false.
bool InputTactil::findDispatcher() {
  if (!playerMove) playerMove = componentOn<PlayerMoveCopter2>("Player");
  if (!inGyro) {
    inGyro = gameObject().getComponent<InputGyro>();
    if (!inGyro) inGyro = componentOn<InputGyro>("Player");
  }
  return static_cast<bool>(playerMove);
}

void InputTactil::StartMe() {
  findDispatcher();
  buttonBreak = componentOn<GuiButton>("SecondButton");
  buttonMap = componentOn<qm::UIButton>("MapButton");
  leftpad = componentOn<qm::VirtualJoystick>("Leftpad");
  rightPad = componentOn<qm::VirtualJoystick>("RightPad");
  MoveP = {};

  if (qm::GameObject* second = qm::world().findIncludingInactive("SecondButton")) {
    qm::UIButton* click = second->getComponent<qm::UIButton>();
    // An object without a UIButton is given one, so the listener below has something to attach to.
    if (!click) click = &second->addComponent<qm::UIButton>();
    // The listener holds a Ref and tests it at click time instead of relying on a raw this
    // pointer.
    qm::Ref<InputTactil> self(this);
    click->addListener([self] {
      // The dispatcher is looked up again at the click, as it may not have existed when StartMe
      // ran.
      if (self && self->findDispatcher()) self->playerMove->SecondBT();
    });
  }
  if (buttonMap) {
    // Earlier listeners are dropped first, so that one click leads to one toggleMap call.
    buttonMap->removeAllListeners();
    qm::Ref<InputTactil> self(this);
    buttonMap->addListener([self] {
      if (self) self->toggleMap();
    });
  }
  VelkorUtils::Log("Config.PadMode" + std::to_string(Config::PadMode));
}

void InputTactil::UpdateMe() {
  if (!findDispatcher()) return;
  PlayerMoveCopter2& move = *playerMove;
  // A missing pad reads as centred, so the dispatcher still gets its commands, with zeros.
  const float lx = leftpad ? leftpad->Horizontal() : 0.0f;
  const float ly = leftpad ? leftpad->Vertical() : 0.0f;
  const float rx = rightPad ? rightPad->Horizontal() : 0.0f;
  const float ry = rightPad ? rightPad->Vertical() : 0.0f;
  // The gain comes before the clamp: a left-stick reading of 0.1 becomes 0.5, and 0.6 becomes 3
  // and is cut to 1.
  zhuanxiang = {qm::math::clamp(kLeftStickGain * lx, -1.0f, 1.0f), qm::math::clamp(kLeftStickGain * ly, -1.0f, 1.0f)};
  MoveP = {qm::math::clamp(kRightStickGain * rx, -1.0f, 1.0f), qm::math::clamp(kRightStickGain * ry, -1.0f, 1.0f)};

  const int mode = Config::PadMode;
  // Must run before inGyro's pitch and roll are used below, or they would be those of the previous
  // frame.
  if (mode == 2 && inGyro) inGyro->UpdateMe();
  // The climb goes first: the strafe of the same frame is cut by a hard climb.
  move.Altitude(zhuanxiang.y);
  // Only 1 and 2 are tested in this method, so any other PadMode value behaves as mode 0.
  if (mode == 1) {
    move.Turn(zhuanxiang.x);
  } else {
    move.Strafe(zhuanxiang.x);
  }
  if (mode == 2) {
    // Without a tilt input zeros are sent, so turn and forward are commanded in mode 2 as well.
    move.Turn(inGyro ? inGyro->pitch : 0.0f);
    move.Forward(inGyro ? inGyro->roll : 0.0f);
  } else {
    move.Forward(MoveP.y);
    if (mode == 1) {
      move.Strafe(MoveP.x);
    } else {
      move.Turn(MoveP.x);
    }
  }
}

// Gives the button a square size and sets whether it takes clicks. Without a UIRect only the
// second part happens.
void InputTactil::setMapButton(float size, bool interactable) {
  if (!buttonMap) return;
  buttonMap->interactable = interactable;
  if (qm::UIRect* r = buttonMap->gameObject().getComponent<qm::UIRect>()) r->sizeDelta = {size, size};
}

void InputTactil::toggleMap() {
  // A second click while the map is still changing size is ignored, whichever way it arrives.
  if (mapLocked_) return;
  // The lock is needed besides interactable, because the keyboard calls toggleMap directly and
  // never passes through the button.
  mapLocked_ = true;
  // The result is ignored on purpose: without a dispatcher the button still changes size and only
  // ShowMap is skipped.
  findDispatcher();
  if (MapActive) {
    setMapButton(kMapSmall, false);
    if (playerMove) playerMove->ShowMap(false);
    // The delayed call goes by name, so the string must match the one registered with type.op
    // above; otherwise the lock would not be released.
    invoke("btnClickEnable", kMapLockSeconds);
  } else {
    setMapButton(kMapLarge, false);
    if (playerMove) playerMove->ShowMap(true);
    invoke("btnClickdis", kMapLockSeconds);
  }
}

// Ends a shrink. MapActive turns false only here, so it still reads true during the lock second.
void InputTactil::btnClickEnable() {
  if (buttonMap) buttonMap->interactable = true;
  MapActive = false;
  mapLocked_ = false;
}

// Ends an enlargement, with MapActive turning true only now. Despite its name it makes the button
// clickable again, just as btnClickEnable does.
void InputTactil::btnClickdis() {
  if (buttonMap) buttonMap->interactable = true;
  MapActive = true;
  mapLocked_ = false;
}
