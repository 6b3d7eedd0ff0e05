#pragma once
// Runtime-internal: text broken into display lines for one font and size. Lines break at '\n' and, when wrapping,
// at spaces, between CJK characters and, for a word longer than the width, inside it. Arabic is joined and each
// line with right-to-left text is put in display order (TextShaping). Widths are in the units the text is drawn in.

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "engine/gui/FontAtlas.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Rect.h"

namespace qm::gui {

struct TextLine {
  std::string text;  ///< UTF-8, display order
  float width = 0.0f;
};

struct TextBlock {
  ImFont* font = nullptr;
  float lineHeight = 0.0f;  ///< the size the font is drawn at (one line's height)
  std::vector<TextLine> lines;
  float width() const;
  float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

/// Lays out `text` with `font` drawn at `lineHeight`; `wrapWidth` <= 0 breaks only at '\n'. The glyphs used are
/// noted in `atlas` for the next bake.
TextBlock layoutText(FontAtlas& atlas, ImFont* font, float lineHeight, std::string_view text, float wrapWidth);

/// Notes the glyphs `text` will be drawn with (joined Arabic forms included) without laying it out.
void noteGlyphs(FontAtlas& atlas, std::string_view text);
/// Notes exactly the glyphs layoutText notes for `text`, without laying it out (for a frame nothing is drawn in).
void noteLayoutGlyphs(FontAtlas& atlas, std::string_view text);

/// Top-left of line `index` of `block` aligned in `box`.
ImVec2 linePosition(const TextBlock& block, std::size_t index, const Rect& box, TextAnchor alignment);

}  // namespace qm::gui
