#pragma once
// The look of one kind of immediate-mode element: a named style of the skin ("GameLabelLimit", "button", ...).
// Game code may change any field at run time (the notice line's font size each frame, a label's text colour);
// the change shows from the next element drawn with the style.

#include <string>

#include "engine/math/Color.h"

namespace qm {

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// What happens to text that does not fit its rectangle.
enum class TextClipping { Overflow, Clip };

/// Margins inside (padding) or texel borders of a nine-sliced background (border), in px.
struct GuiOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

/// The look in one state: normal, hovered by the mouse, or pressed.
struct GuiStyleState {
  Color textColor = Color::black();
  Color background = Color::clear();  ///< filled behind the element when not clear (and no texture)
  std::string backgroundTexture;      ///< texture address (textures/<address>.png); empty for none
  Color outline = Color::clear();     ///< border line colour; clear for none
};

struct GuiStyle {
  std::string name;
  int fontSize = 0;     ///< px (em size); 0 uses the skin's default size
  int fontFamily = -1;  ///< font family index; -1 uses the family chosen for the language
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  TextClipping clipping = TextClipping::Overflow;
  GuiOffset padding;
  GuiOffset border;           ///< background texture borders kept unscaled (nine-slice), in texels
  float rounding = 0.0f;      ///< px corner radius of filled backgrounds and outlines
  float outlineWidth = 1.0f;  ///< px
  GuiStyleState normal;
  GuiStyleState hover;
  GuiStyleState active;
};

}  // namespace qm
