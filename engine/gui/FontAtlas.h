#pragma once
// Runtime-internal: the GUI's baked fonts, one Dear ImGui atlas holding every (family, size, weight) the game has
// asked for, with only the glyphs of the texts it has drawn (plus ASCII). A new size or a text with new glyphs is
// noted while drawing and baked at the next rebuild (the start of the next GUI frame); until then the nearest baked
// size is drawn scaled and missing glyphs show the fallback box.
//
// When nothing is drawn (headless) baking can be deferred: a rebuild then only takes note of what the atlas would
// hold, and the atlas is baked from that note the first time something needs a baked font (a measurement, a glyph
// question). Every answer is the one an atlas baked at the rebuild would give.

#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include <imgui.h>

namespace qm::gui {

class FontAtlas {
 public:
  /// Wants ASCII at the default size; nothing is baked until rebuild().
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  /// The baked atlas (baking a deferred rebuild first).
  ImFontAtlas& atlas() {
    bakeDeferred();
    return atlas_;
  }

  /// A font to draw `emPixels` text of a family with, and the line height (px) to draw it at.
  struct Pick {
    ImFont* font = nullptr;
    float lineHeight = 0.0f;
  };
  /// `family` -1 is the language's family. Notes the size as wanted when it is not baked yet.
  Pick pick(int family, int emPixels, bool bold);
  /// What pick() notes, without a font to draw with: for callers that draw nothing.
  void want(int family, int emPixels, bool bold);
  /// The nearest baked font for measuring at `emPixels`, noting nothing (best-fit searches try many sizes).
  Pick measure(int family, int emPixels, bool bold) const;
  /// Notes the code points of a text as wanted.
  void noteText(std::u32string_view text);
  void noteText(std::string_view utf8);

  bool needsRebuild() const { return dirty_; }
  /// Bakes every wanted size and glyph (or, deferred, notes them for a later bake); true when the atlas changed.
  /// Keeps the atlas's texture id.
  bool rebuild();
  /// Whether rebuild() defers its bake (nothing is drawn); off by default.
  void setDeferBaking(bool defer) { defer_ = defer; }

  /// True when every code point of `text` (controls and spaces aside) has its own glyph in every baked size of the
  /// family, and at least one size is baked.
  bool hasGlyphs(std::u32string_view text, int family, bool bold) const;
  /// Resolves -1 and out-of-range indices.
  static int resolveFamily(int family);

 private:
  using Key = std::tuple<int, int, bool>;  // family, em px, bold
  bool wanted(char32_t cp) const { return cp < 0x10000 && (glyphBits_[cp >> 5] >> (cp & 31)) & 1u; }
  void want(char32_t cp);
  Key keyOf(int& family, int& emPixels, bool bold) const;
  // Bakes `keys` (sorted) with the glyphs of `bits`.
  void bake(const std::vector<Key>& keys, const std::vector<std::uint32_t>& bits);
  // Bakes what a deferred rebuild noted, if any (const callers see the atlas that rebuild would have baked).
  void bakeDeferred() const;
  ImFontAtlas atlas_;
  ImVector<ImWchar> ranges_;
  std::vector<std::uint32_t> glyphBits_;
  std::vector<Key> wantedKeys_;
  std::map<Key, ImFont*> baked_;
  bool dirty_ = true;
  bool defer_ = false;
  // A deferred rebuild: what it would have baked.
  bool bakePending_ = false;
  std::vector<Key> pendingKeys_;
  std::vector<std::uint32_t> pendingBits_;
};

}  // namespace qm::gui
