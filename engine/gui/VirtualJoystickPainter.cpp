/*
 * Paints an on-screen stick as two squares, the base first so that the knob lies on top, each
 * through one helper that picks a picture or a disc.
 */
#include "engine/gui/VirtualJoystickPainter.h"

#include <algorithm>
#include <memory>

#include "engine/gui/Gui.h"
#include "engine/gui/GuiRuntime.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/Texture.h"

namespace qm::gui {
namespace {

void part(const Rect& r, const std::string& address, const Color& tint) {
  if (std::shared_ptr<Texture> picture = textureAt(address)) {
    // The GUI colour is shared, so it is put back for whatever is drawn next.
    const Color saved = Gui::color();
    Gui::setColor(tint);
    Gui::drawTexture(r, picture, ScaleMode::ScaleToFit);
    Gui::setColor(saved);
    return;
  }
  GuiStyle disc;
  disc.rounding = r.width * 0.5f;
  disc.normal.background = tint;
  Gui::box(r, {}, disc);
}

}  // namespace

void paintVirtualJoystick(VirtualJoystick& stick) {
  const Rect area = stick.screenRect();
  const float side = std::min(area.width, area.height);
  const float knob = side * stick.knobSize;
  const Vec2 v = stick.deflection();
  // Deflection has y up and the screen y down: {0, 1} with a reach of 50 puts the knob 50 px above
  // the centre.
  const Vec2 centre = area.center() + Vec2{v.x, -v.y} * stick.reach();
  part({area.center().x - side * 0.5f, area.center().y - side * 0.5f, side, side}, stick.baseTexture, stick.baseColor);
  part({centre.x - knob * 0.5f, centre.y - knob * 0.5f, knob, knob}, stick.knobTexture, stick.knobColor);
}

}  // namespace qm::gui
