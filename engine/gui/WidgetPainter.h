#pragma once
// Runtime-internal: draws a retained-widget layout into a draw list: each node's image, then its text. A button's
// image takes the button's state tint; texts are drawn in screen pixels when their node is not turned, else in the
// node's own frame and turned with it.

#include <memory>
#include <vector>

#include <imgui.h>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace qm {
class Component;
class Texture;
class UIImage;
class UIText;
}  // namespace qm

namespace qm::gui {

class FontAtlas;
class WidgetLayout;
struct WidgetNode;

class WidgetPainter {
 public:
  struct State {
    std::vector<const Component*> pressed;  ///< controls held down by a finger over them
    bool hovering = false;
    Vec2 hover;  ///< mouse position when hovering
  };
  static void paint(const WidgetLayout& layout, ImDrawList& list, ImTextureID atlas, FontAtlas& fonts,
                    const State& state);
  /// What paint() does besides drawing, in the same order: pictures loaded, texts' drawn sizes fitted and set, font
  /// sizes and glyphs noted for the next bake. For frames nothing is shown in.
  static void prepare(const WidgetLayout& layout, FontAtlas& fonts, const State& state);

 private:
  // The picture an image draws with this frame (nullptr: a plain colour; the image is skipped when `drawn` comes
  // back false, its tint being clear).
  static std::shared_ptr<Texture> pictureOf(const WidgetLayout& layout, const WidgetNode& node, const UIImage& img,
                                            const State& state, Color& color, bool& drawn);
  // The text's drawn size (em px at canvas scale; sets drawnSize_) and the size baked for it, or false when the
  // text is clear.
  static bool sizes(const WidgetNode& node, UIText& text, FontAtlas& fonts, int& em, int& emPixels);
  static void image(const WidgetLayout& layout, const WidgetNode& node, const UIImage& image, ImDrawList& list,
                    ImTextureID atlas, const State& state);
  static void text(const WidgetNode& node, UIText& text, ImDrawList& list, ImTextureID atlas, FontAtlas& fonts);
  static int bestFit(UIText& text, FontAtlas& fonts, float width, float height);
};

}  // namespace qm::gui
