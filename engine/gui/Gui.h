#pragma once
// The immediate-mode GUI, for behaviours' onGui. Everything is in real screen pixels, origin at the top left, y down,
// relative to the innermost group. Drawing calls made outside onGui are logged once and do nothing.
//
// State set here (matrix, colours, depth, the group stack) holds until changed or until the frame ends; a behaviour
// that relies on a value sets it in its own onGui.
//
//   void ToolSpeed::onGui() {
//     Gui::drawTexture(rectInit, tacho_texture);
//     Gui::label(rectLabel, msg, "GameLabelSpeed2");
//     const Mat4 saved = Gui::matrix();
//     Gui::rotateAroundPivot(angle, vecCenter);      // clockwise on screen for positive angles
//     Gui::drawTexture(rectInit, needleTexture, ScaleMode::ScaleToFit);
//     Gui::setMatrix(saved);
//   }

#include <memory>
#include <string_view>

#include "engine/gui/GuiSkin.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace qm {

class Texture;

/// How a texture fills its rectangle.
enum class ScaleMode {
  StretchToFill,  ///< the whole picture, stretched to the rectangle
  ScaleAndCrop,   ///< the picture's aspect kept, covering the rectangle, the overflow cut off
  ScaleToFit      ///< the picture's aspect kept, inside the rectangle, centred
};

class Gui {
 public:
  // --- elements (onGui only) ---
  /// Text in a rectangle, with the "label" style of the current skin, a given style, or a style by name.
  static void label(const Rect& r, std::string_view text);
  static void label(const Rect& r, std::string_view text, const GuiStyle& style);
  static void label(const Rect& r, std::string_view text, std::string_view styleName);
  /// A button: true in the frame a finger (or the mouse) that went down inside it comes up inside it.
  static bool button(const Rect& r, std::string_view text);
  static bool button(const Rect& r, std::string_view text, const GuiStyle& style);
  /// A button showing a picture, scaled to fit inside its padding.
  static bool button(const Rect& r, const std::shared_ptr<Texture>& image);
  static bool button(const Rect& r, const std::shared_ptr<Texture>& image, const GuiStyle& style);
  /// True every frame while a finger that went down inside it is held inside it.
  static bool repeatButton(const Rect& r, std::string_view text);
  static bool repeatButton(const Rect& r, std::string_view text, const GuiStyle& style);
  /// A panel with the "box" style (or a given one) and optional text.
  static void box(const Rect& r, std::string_view text = {});
  static void box(const Rect& r, std::string_view text, const GuiStyle& style);
  /// A texture tinted by color(). The picture's own alpha always blends (`alphaBlend` false is accepted for
  /// callers that pass it). `imageAspect` (width / height) replaces the texture's own aspect when above 0.
  /// A null texture draws nothing.
  static void drawTexture(const Rect& r, const std::shared_ptr<Texture>& texture,
                          ScaleMode mode = ScaleMode::StretchToFill, bool alphaBlend = true, float imageAspect = 0.0f);
  /// Part of a texture: `texCoords` is (u, v, width, height) with (u, v) its lower-left corner and v measured
  /// upwards from the bottom of the picture (0..1 covers it once). Outside 0..1 the texture's wrap mode applies.
  static void drawTextureWithTexCoords(const Rect& r, const std::shared_ptr<Texture>& texture, const Rect& texCoords,
                                       bool alphaBlend = true);

  /// Moves the origin to the rectangle's corner and clips to it until endGroup; groups nest.
  static void beginGroup(const Rect& r);
  static void endGroup();

  // --- state ---
  /// The GUI matrix, applied to everything drawn (and to hit tests). Save it before changing it, restore after.
  static Mat4 matrix();
  static void setMatrix(const Mat4& m);
  /// Turns what is drawn next by `degrees` about `pivot` (in the current group's coordinates); positive turns
  /// clockwise on screen.
  static void rotateAroundPivot(float degrees, Vec2 pivot);
  /// Scales what is drawn next about `pivot` (in the current group's coordinates).
  static void scaleAroundPivot(Vec2 scale, Vec2 pivot);
  /// Tint of everything drawn, alpha included (fades).
  static Color color();
  static void setColor(const Color& c);
  /// Tint of text and button pictures (with color()).
  static Color contentColor();
  static void setContentColor(const Color& c);
  /// Tint of backgrounds (with color()).
  static Color backgroundColor();
  static void setBackgroundColor(const Color& c);
  /// Draw order: what is drawn at a lower depth lies on top of what is drawn at a higher one; equal depths keep
  /// drawing order. 0 by default.
  static int depth();
  static void setDepth(int depth);
  /// The skin style names are looked up in: the one set, else "MainGui".
  static GuiSkin& skin();
  static void setSkin(GuiSkin* skin);

  // --- measuring and queries (any time) ---
  /// Size of `text` drawn on one line per '\n' in `style`, padding included, px.
  static Vec2 calcSize(std::string_view text, const GuiStyle& style);
  /// Height `text` needs when wrapped to `width` in `style`, padding included, px.
  static float calcHeight(std::string_view text, const GuiStyle& style, float width);
  /// True when a finger on the screen, or the mouse, is over a retained widget that takes pointers (an image, a
  /// text or a control on an active canvas) or over an immediate-mode button of the last frame.
  static bool isPointerOverWidget();
  /// The same for one finger (-1: the mouse).
  static bool isPointerOverWidget(int fingerId);
  /// Screen width and height, px.
  static float screenWidth();
  static float screenHeight();
};

}  // namespace qm
