/*
 * Draws one of two things through the immediate GUI each time a GUI frame opens, chosen by which
 * of two stored strings is filled. The error text wins over the notice, and with both empty the
 * call returns before touching any GUI state. Text sizes and spacing derive from one unit scaled
 * to the screen, and the drawing sits between a depth change and its restoration.
 */
#include "engine/app/AppOverlay.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"

namespace qm {
namespace {

// Above anything a behaviour draws (lower depths lie on top).
constexpr int kOverlayDepth = -1000000;

GuiStyle textStyle(int size, bool bold, TextAnchor alignment, const Color& color) {
  GuiStyle s;
  s.name = "app overlay";
  s.fontSize = size;
  s.bold = bold;
  s.alignment = alignment;
  s.wordWrap = true;
  s.normal.textColor = color;
  // Copied after the text colour is set, so hovering or pressing doesn't change the look.
  s.hover = s.normal;
  s.active = s.normal;
  return s;
}

GuiStyle panelStyle(const Color& background) {
  GuiStyle s;
  s.name = "app overlay panel";
  s.normal.background = background;
  s.hover = s.normal;
  s.active = s.normal;
  return s;
}

}  // namespace

void AppOverlay::beginGui(World&) {
  if (notice_.empty() && error_.empty()) return;
  const float w = Gui::screenWidth(), h = Gui::screenHeight();
  // The shorter side decides: 12 px at 432 px or less, 40 px from 1440 px up.
  const float unit = std::clamp(std::min(w, h) / 36.0f, 12.0f, 40.0f);  // px: 20 at 720 lines
  const int saved = Gui::depth();
  Gui::setDepth(kOverlayDepth);
  if (!error_.empty()) {
    const Color ink{0.95f, 0.95f, 0.95f, 1.0f};
    Gui::box({0, 0, w, h}, {}, panelStyle({0.10f, 0.11f, 0.13f, 1.0f}));
    const float margin = unit * 2.0f, width = w - 2.0f * margin;
    const GuiStyle title =
        textStyle(static_cast<int>(unit * 1.5f), true, TextAnchor::UpperLeft, {1.0f, 0.55f, 0.45f, 1});
    const GuiStyle body = textStyle(static_cast<int>(unit), false, TextAnchor::UpperLeft, ink);
    float y = margin;
    const char* heading = "The game cannot go on: its data is broken";
    Gui::label({margin, y, width, unit * 2.0f}, heading, title);
    // The heading can wrap on a narrow window, so the reason starts below its measured height.
    y += Gui::calcHeight(heading, title, width) + unit;
    // Stops short of the hint: at 720 lines the reason ends at 640 px and the hint starts at 650.
    Gui::label({margin, y, width, h - y - margin * 2.0f}, error_, body);
    const char* hint = "Close the window or press Escape to quit.";
    Gui::label({margin, h - margin - unit * 1.5f, width, unit * 1.5f}, hint, body);
    if (Input::getKeyDown(Key::Escape)) App::quit();
  } else {
    const GuiStyle line = textStyle(static_cast<int>(unit * 0.8f), false, TextAnchor::MiddleCenter, {1, 1, 1, 1});
    // Measured at the width the label is drawn with, so the band grows when the notice wraps.
    const float height = Gui::calcHeight(notice_, line, w - unit) + unit * 0.5f;
    Gui::box({0, 0, w, height}, {}, panelStyle({0.55f, 0.12f, 0.08f, 0.85f}));
    Gui::label({unit * 0.5f, 0, w - unit, height}, notice_, line);
  }
  Gui::setDepth(saved);
}

}  // namespace qm
