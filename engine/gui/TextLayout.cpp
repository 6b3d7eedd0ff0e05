/*
 * Breaks UTF-8 text into measured lines and places them in a box. layoutText decodes and shapes
 * the text, notes its code points with the atlas, and wraps in reading order; right-to-left lines
 * are reordered only as they are emitted. linePosition then aligns each line by its measured
 * width.
 */
#include "engine/gui/TextLayout.h"

#include <algorithm>

#include "engine/gui/TextShaping.h"
#include "engine/gui/Utf8.h"

namespace qm::gui {
namespace {

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0; }

// Scripts written without spaces between words: a line may break between any two of their characters.
bool breaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0xAC00 && c <= 0xD7AF);
}

// Closing punctuation that must not start a line.
bool noBreakBefore(char32_t c) {
  return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF01 || c == 0xFF1F || c == '.' || c == ',' || c == '!' ||
         c == '?' || c == ':' || c == ';' || c == ')';
}

// The code points a text is laid out with: carriage returns dropped, Arabic joined (`rtl`: it has right-to-left
// text).
std::u32string layoutCodePoints(std::string_view text, bool& rtl) {
  std::u32string cps = utf8::decode(text);
  std::erase(cps, U'\r');
  rtl = text::hasRightToLeft(cps);
  if (rtl) text::shapeArabic(cps);
  return cps;
}

}  // namespace

float TextBlock::width() const {
  float w = 0.0f;
  for (const TextLine& l : lines) w = std::max(w, l.width);
  return w;
}

// Empty text gives one empty line, and "a\n" gives two. A null font gives a block without lines,
// but the glyphs are noted first so that a later bake can include them.
TextBlock layoutText(FontAtlas& atlas, ImFont* font, float lineHeight, std::string_view text, float wrapWidth) {
  TextBlock block;
  block.font = font;
  block.lineHeight = lineHeight;
  bool rtl = false;
  std::u32string cps = layoutCodePoints(text, rtl);
  atlas.noteText(cps);
  if (!font) return block;
  const float scale = font->FontSize > 0.0f ? lineHeight / font->FontSize : 1.0f;
  auto advance = [&](char32_t c) {
    // Code points beyond 16 bits are measured with the font's fallback advance.
    return c < 0x10000 ? font->GetCharAdvance(static_cast<ImWchar>(c)) * scale : font->FallbackAdvanceX * scale;
  };

  auto emit = [&](std::size_t begin, std::size_t end, bool wrapped) {
    // Spaces where a line was wrapped take no room.
    std::size_t last = end;
    // Trimming affects both the stored text and its width. The last line of a paragraph keeps its
    // trailing spaces.
    if (wrapped)
      while (last > begin && isSpace(cps[last - 1])) --last;
    std::u32string line = cps.substr(begin, last - begin);
    float w = 0.0f;
    for (std::size_t i = begin; i < last; ++i) w += advance(cps[i]);
    // Comes last, because the cuts and the width sum index the text in reading order.
    if (rtl) text::reorderLine(line);
    block.lines.push_back({utf8::encode(line), w});
  };

  std::size_t paragraph = 0;
  while (paragraph <= cps.size()) {
    std::size_t end = cps.find(U'\n', paragraph);
    if (end == std::u32string::npos) end = cps.size();
    std::size_t lineStart = paragraph;
    if (wrapWidth > 0.0f) {
      float width = 0.0f;
      std::size_t lastBreak = std::u32string::npos;  // a line may end before this index
      for (std::size_t i = paragraph; i < end; ++i) {
        const char32_t c = cps[i];
        if (i > lineStart && !noBreakBefore(c) &&
            (isSpace(cps[i - 1]) || breaksAnywhere(c) || breaksAnywhere(cps[i - 1])))
          lastBreak = i;
        const float a = advance(c);
        // With 10 px characters and a wrapWidth of 50, "ab cdef" overflows at e; the last break is
        // before c, so "ab" is emitted and the new line starts at "cde", 30 wide. Without a break
        // the cut falls at the overflowing character. A space never triggers a wrap, and a line
        // keeps at least one character, so a tiny width still makes progress.
        if (width + a > wrapWidth && i > lineStart && !isSpace(c)) {
          const std::size_t cut = lastBreak != std::u32string::npos && lastBreak > lineStart ? lastBreak : i;
          emit(lineStart, cut, true);
          lineStart = cut;
          lastBreak = std::u32string::npos;
          width = 0.0f;
          // The characters from the cut up to i move to the new line, so their widths are added
          // again.
          for (std::size_t k = lineStart; k <= i; ++k) width += advance(cps[k]);
          continue;
        }
        width += a;
      }
    }
    emit(lineStart, end, false);
    paragraph = end + 1;
  }
  return block;
}

void noteLayoutGlyphs(FontAtlas& atlas, std::string_view text) {
  bool rtl = false;
  atlas.noteText(layoutCodePoints(text, rtl));
}

// Unlike noteLayoutGlyphs, this does not drop carriage returns before noting.
void noteGlyphs(FontAtlas& atlas, std::string_view text) {
  std::u32string cps = utf8::decode(text);
  if (text::hasRightToLeft(cps)) text::shapeArabic(cps);
  atlas.noteText(cps);
}

ImVec2 linePosition(const TextBlock& block, std::size_t index, const Rect& box, TextAnchor alignment) {
  const int a = static_cast<int>(alignment);
  // Anchors count row by row, three to a row: value 5 gives fx = 1 and fy = 0.5, the middle right.
  // A 60 px line centred in a 100 px box starts 20 px in; a line wider than the box sticks out
  // equally on both sides.
  const float fx = (a % 3) * 0.5f;  // left, centre, right
  const float fy = (a / 3) * 0.5f;  // upper, middle, lower
  const float x = box.x + (box.width - block.lines[index].width) * fx;
  const float y = box.y + (box.height - block.height()) * fy + block.lineHeight * static_cast<float>(index);
  return {x, y};
}

}  // namespace qm::gui
