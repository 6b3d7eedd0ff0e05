#pragma once
// Runtime-internal: what the GUI does for scripts whose glyphs depend on their neighbours or that run right to left,
// since the font atlas draws one glyph per code point with no shaping engine behind it.
//   - Arabic letters take their joined forms (initial, medial, final, isolated) from the presentation-forms block,
//     with the lam-alef ligatures; marks (harakat) are kept and do not break joining.
//   - A line that holds right-to-left letters is put in display order: a simplified bidirectional pass (strong
//     letters, numbers kept left to right, neutrals between like runs) that is right for texts of one paragraph
//     level such as the game's messages. Brackets are mirrored inside right-to-left runs.
// Thai needs neither: its marks are zero-width glyphs drawn where the font places them.

#include <string>

namespace qm::text {

/// True when any code point belongs to a right-to-left script (Arabic, Hebrew).
bool hasRightToLeft(std::u32string_view text);
/// Replaces Arabic letters by their contextual presentation forms (logical order kept).
void shapeArabic(std::u32string& text);
/// Reorders one line (no line breaks inside) from logical to display order.
void reorderLine(std::u32string& line);

}  // namespace qm::text
