/*
 * Works out the pixel sizes of the touch controls and lets missions show, hide and redraw them.
 * awake copies the sizes from ControlSizes::forDevice and finds the scene's controls; okME must
 * come after it, since it places the pause, camera and instrument areas from those sizes. The show
 * and query methods act on the objects found in awake and do nothing, or return null or (0, 0),
 * when one is absent. The second button's picture follows Config::currentMISSION.Type.
 */
#include "game/missions/ManageGUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIRect.h"
#include "game/core/Config.h"
#include "game/flight/GuiButton.h"

QM_COMPONENT(ManageGUI, qm::Behaviour) {
  type.field("guiLeftPad", &ManageGUI::guiLeftPad);
  type.field("guiRightPad", &ManageGUI::guiRightPad);
  type.field("guiCenterPad", &ManageGUI::guiCenterPad);
  type.field("rectPause", &ManageGUI::rectPause);
  type.field("rectCam", &ManageGUI::rectCam);
  type.field("buttonBreak", &ManageGUI::buttonBreak);
  type.field("guiBreak", &ManageGUI::guiBreak);
  type.field("myMap", &ManageGUI::myMap);
  type.field("AllControls", &ManageGUI::AllControls);
  type.field("LadderOn", &ManageGUI::LadderOn);
  type.field("LadderOff", &ManageGUI::LadderOff);
  type.field("BucketOn", &ManageGUI::BucketOn);
  type.field("BucketOff", &ManageGUI::BucketOff);
  type.field("DockerOn", &ManageGUI::DockerOn);
  type.field("DockerOff", &ManageGUI::DockerOff);
  type.field("RocketOn", &ManageGUI::RocketOn);
  type.field("RocketOff", &ManageGUI::RocketOff);
  type.field("size_Pad", &ManageGUI::size_Pad);
  type.field("size_AccX", &ManageGUI::size_AccX);
  type.field("size_AccY", &ManageGUI::size_AccY);
  type.field("size_OneBTX", &ManageGUI::size_OneBTX);
  type.field("size_CameraX", &ManageGUI::size_CameraX);
  type.field("size_FireX", &ManageGUI::size_FireX);
  type.field("size_FireY", &ManageGUI::size_FireY);
  type.field("pad_8", &ManageGUI::pad_8);
  type.field("padY_8", &ManageGUI::padY_8);
  type.field("pad_16", &ManageGUI::pad_16);
  type.field("pad_20", &ManageGUI::pad_20);
  type.field("pad_32", &ManageGUI::pad_32);
  type.field("pad_40", &ManageGUI::pad_40);
  type.field("posXTool", &ManageGUI::posXTool);
  type.field("posYTool", &ManageGUI::posYTool);
  type.field("size_ToolX", &ManageGUI::size_ToolX);
  type.field("brakeShown", &ManageGUI::brakeShown);
  type.op("RefreshSecondBTTexture", &ManageGUI::RefreshSecondBTTexture);
  type.op("showAllControls", &ManageGUI::showAllControls);
  type.op("okME", &ManageGUI::okME);
}

// Starts from the ratio sizes, lowers them for tablets or replaces most of them for small phones,
// and derives size_AccX and size_AccY last. At WR 2 a pad starts at 203 * 2 = 406 px.
ControlSizes ControlSizes::forDevice(float WR, float HR, float dpi, bool tablet, bool miniTablet, bool mini) {
  ControlSizes s;
  s.size_Pad = 203 * WR;
  s.size_OneBTX = 80 * WR;
  s.size_CameraX = 60 * WR;
  s.size_FireX = 150 * WR;
  s.size_FireY = 70 * HR;
  s.pad_8 = 8 * WR;
  s.padY_8 = 8 * HR;
  s.pad_16 = 16 * HR;
  s.pad_20 = 20 * HR;
  s.pad_32 = 32 * WR;
  s.pad_40 = 40 * WR;
  // Lowers a size to the limit and leaves a smaller one as it is, so a cap cannot enlarge a
  // control.
  auto cap = [](float& size, float most) { size = std::min(size, most); };
  if (tablet) {
    // A large screen of high density would make the ratio sizes too big under the thumb: cap them in inches.
    const float g = dpi * 1.6f / 164.0f;
    // At 164 dpi g is 1.6, so the pad limit is 140 * 1.6 = 224 px: a pad of 406 px shrinks to 224,
    // one of 203 px stays.
    cap(s.size_Pad, 140 * g);
    cap(s.size_OneBTX, 71 * g);
    cap(s.size_CameraX, 50 * g);
    cap(s.size_FireX, 130 * g);
    cap(s.size_FireY, 61 * g);
    cap(s.pad_16, 16 * g);
    cap(s.pad_20, 20 * g);
    cap(s.pad_32, 32 * g);
    cap(s.pad_40, 40 * g);
    cap(s.pad_8, 8 * g);
  }
  if (miniTablet) {
    const float l = dpi * 1.6f / 306.0f;
    // The same scheme with its own divisor and limits: at 306 dpi l is 1.6 and the pad limit is
    // 190 * 1.6 = 304 px.
    cap(s.size_Pad, 190 * l);
    cap(s.size_OneBTX, 80 * l);
    cap(s.size_CameraX, 60 * l);
    cap(s.size_FireX, 150 * l);
    cap(s.size_FireY, 70 * l);
    cap(s.pad_8, 8 * l);
    cap(s.padY_8, 8 * l);
    cap(s.pad_16, 16 * l);
    cap(s.pad_20, 20 * l);
    cap(s.pad_32, 32 * l);
    cap(s.pad_40, 40 * l);
  }
  if (mini) {
    // Assigned outright rather than capped, so these may exceed the ratio sizes, as 210 * WR does
    // against 203 * WR. padY_8 is not listed and keeps 8 * HR.
    s.size_Pad = 210 * WR;
    s.pad_8 = 8 * WR;
    s.size_OneBTX = 80 * WR;
    s.size_CameraX = 60 * WR;
    s.size_FireX = 165 * WR;
    s.size_FireY = 77 * HR;
    s.pad_16 = 15 * HR;
    s.pad_20 = 18 * HR;
    s.pad_32 = 20 * WR;
    s.pad_40 = 38 * WR;
  }
  // Worked out after the caps so that both follow the final pad: a 200 px pad gives size_AccY 254
  // and size_AccX about 157.5.
  s.size_AccY = s.size_Pad * 1.27f;
  s.size_AccX = s.size_AccY * 0.62f;
  return s;
}

void ManageGUI::awake() {
  const ControlSizes s = ControlSizes::forDevice(Config::WidthRatio, Config::HeightRatio, Config::screenDPI,
                                                 Config::Tablette, Config::MiniTablette, Config::Mini);
  size_Pad = s.size_Pad;
  size_AccX = s.size_AccX;
  size_AccY = s.size_AccY;
  size_OneBTX = s.size_OneBTX;
  size_CameraX = s.size_CameraX;
  size_FireX = s.size_FireX;
  size_FireY = s.size_FireY;
  pad_8 = s.pad_8;
  padY_8 = s.padY_8;
  pad_16 = s.pad_16;
  pad_20 = s.pad_20;
  pad_32 = s.pad_32;
  pad_40 = s.pad_40;

  // The controls are hidden until the helicopter is placed, so they are looked up whether active or not.
  qm::World& w = world();
  // References given by scene data are kept; a lookup by name fills just the empty ones.
  if (!AllControls) AllControls = w.findIncludingInactive("AllControls");
  if (!guiLeftPad) guiLeftPad = w.findIncludingInactive("Leftpad");
  if (!guiRightPad) guiRightPad = w.findIncludingInactive("RightPad");
  if (!guiCenterPad) guiCenterPad = w.findIncludingInactive("CenterPad");
  if (!myMap) myMap = w.findIncludingInactive("MapButton");
  // Taken from the object myMap holds, so it has to follow the lookup above.
  map_ = qm::PartnerRef<MapScreen>::on(myMap.get());
  pauseMenu_ = w.findOptionalPartner<PauseMenu>("PauseBox");
  if (qm::GameObject* second = w.findIncludingInactive("SecondButton")) {
    if (!buttonBreak) buttonBreak = second->getComponent<GuiButton>();
    if (!guiBreak) guiBreak = second->getComponent<qm::UIImage>();
  }
}

void ManageGUI::okME() {
  // The second button takes the layout's button size; its canvas counts WR pixels to a unit.
  if (guiBreak)
    if (auto* rect = guiBreak->gameObject().getComponent<qm::UIRect>()) {
      // Falls back to 1 when WidthRatio is zero or less, to avoid dividing by zero. At ratio 2 an
      // uncapped button is 160 px, which makes 80 units.
      const float unit = Config::WidthRatio > 0.0f ? Config::WidthRatio : 1.0f;
      rect->sizeDelta = {size_OneBTX / unit, size_OneBTX / unit};
    }
  rectPause = {0.0f, 0.0f, size_CameraX, size_CameraX};
  // Starts 1.2 button widths from the left, leaving a gap of a fifth: with 60 px buttons the
  // camera button begins at x = 72.
  rectCam = {1.2f * size_CameraX, 0.0f, size_CameraX, size_CameraX};
  posXTool = static_cast<float>(qm::Device::current().screenWidth) * 0.5f;
  size_ToolX = 1.2f * size_OneBTX;
  posYTool = 5.0f * Config::HeightRatio;
}

void ManageGUI::showAllControls(bool show) {
  if (AllControls) AllControls->setActive(show);
}

qm::GameObject* ManageGUI::padObject(Pad pad) const {
  switch (pad) {
    case Pad::Left: return guiLeftPad.get();
    case Pad::Right: return guiRightPad.get();
    case Pad::Center: return guiCenterPad.get();
  }
  return nullptr;
}

void ManageGUI::showSecondButton(bool show) {
  // Scaling to zero hides the button while its object stays active, unlike setActive in showPad.
  if (buttonBreak) buttonBreak->gameObject().transform().setLocalScale(show ? qm::Vec3::one() : qm::Vec3::zero());
}

void ManageGUI::showPad(Pad pad, bool show) {
  if (qm::GameObject* o = padObject(pad)) o->setActive(show);
}

qm::Vec2 ManageGUI::padPosition(Pad pad) const {
  qm::GameObject* o = padObject(pad);
  const qm::UIRect* r = o ? o->getComponent<qm::UIRect>() : nullptr;
  // A pad object without a UIRect counts as absent too. With x 20 and width 200 the centre is at
  // 120.
  if (!r) return {0.0f, 0.0f};
  const qm::Rect& s = r->screenRect();
  return {s.x + s.width * 0.5f, s.y + s.height * 0.5f};
}

const qm::TextureAddress* ManageGUI::secondButtonPicture(int type, bool on) const {
  switch (type) {
    case 34: return on ? &LadderOn : &LadderOff;
    case 35: return on ? &BucketOn : &BucketOff;
    case 37:
    case 39:
    case 41: return on ? &DockerOn : &DockerOff;
    case 30:
    case 40: return on ? &RocketOn : &RocketOff;
    default: return nullptr;
  }
}

void ManageGUI::RefreshSecondBTTexture(bool onoff) {
  if (const qm::TextureAddress* picture = secondButtonPicture(Config::currentMISSION.Type, onoff))
    if (guiBreak) guiBreak->texture = *picture;
}

// Just stores the request; guiBreak keeps its tool picture.
void ManageGUI::RefreshBreakTexture(bool showBrake) { brakeShown = showBrake; }
