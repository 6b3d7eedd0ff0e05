#include "engine/gui/FontAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/GuiFonts.h"
#include "engine/gui/Utf8.h"

namespace qm::gui {
namespace {
constexpr int kMinEm = 4;    // px
constexpr int kMaxEm = 256;  // px
}  // namespace

FontAtlas::FontAtlas() : glyphBits_(0x10000 / 32, 0u) {
  atlas_.Flags |= ImFontAtlasFlags_NoMouseCursors;
  for (char32_t c = 0x20; c < 0x7F; ++c) want(c);
  want(0xFFFD);  // the fallback box
  want(0x2026);  // ellipsis
  // Something to measure and draw with from the first bake on.
  pick(-1, 18, false);
}

FontAtlas::~FontAtlas() = default;

int FontAtlas::resolveFamily(int family) {
  const int count = FontLibrary::instance().familyCount();
  if (family < 0) family = GuiFonts::languageFamily();
  return family >= 0 && family < count ? family : 0;
}

void FontAtlas::want(char32_t cp) {
  if (cp >= 0x10000 || cp < 0x20 || wanted(cp)) return;
  glyphBits_[cp >> 5] |= 1u << (cp & 31);
  dirty_ = true;
}

void FontAtlas::noteText(std::u32string_view text) {
  for (char32_t c : text) want(c);
}

void FontAtlas::noteText(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) want(utf8::next(utf8, pos));
}

FontAtlas::Key FontAtlas::keyOf(int& family, int& emPixels, bool bold) const {
  family = resolveFamily(family);
  emPixels = std::clamp(emPixels, kMinEm, kMaxEm);
  return {family, emPixels, bold};
}

void FontAtlas::want(int family, int emPixels, bool bold) {
  const Key key = keyOf(family, emPixels, bold);
  // Baked by the atlas as it stands (or as a deferred rebuild left it): nothing new to bake.
  if (bakePending_ ? std::binary_search(pendingKeys_.begin(), pendingKeys_.end(), key) : baked_.count(key) > 0) return;
  if (std::find(wantedKeys_.begin(), wantedKeys_.end(), key) == wantedKeys_.end()) {
    wantedKeys_.push_back(key);
    dirty_ = true;
  }
}

FontAtlas::Pick FontAtlas::pick(int family, int emPixels, bool bold) {
  bakeDeferred();
  const Key key = keyOf(family, emPixels, bold);
  const float lineHeight = static_cast<float>(emPixels) * FontLibrary::instance().family(family).lineHeightPerEm(bold);
  if (auto it = baked_.find(key); it != baked_.end()) return {it->second, lineHeight};
  if (std::find(wantedKeys_.begin(), wantedKeys_.end(), key) == wantedKeys_.end()) {
    wantedKeys_.push_back(key);
    dirty_ = true;
  }
  // Until the next bake: the nearest size of the same family and weight, else any font, drawn scaled.
  return measure(family, emPixels, bold);
}

FontAtlas::Pick FontAtlas::measure(int family, int emPixels, bool bold) const {
  bakeDeferred();
  keyOf(family, emPixels, bold);
  ImFont* best = nullptr;
  int bestDistance = 1 << 30;
  for (const auto& [k, font] : baked_) {
    int distance = std::abs(std::get<1>(k) - emPixels);
    if (std::get<0>(k) != family || std::get<2>(k) != bold) distance += 10000;
    if (distance < bestDistance) bestDistance = distance, best = font;
  }
  return {best, static_cast<float>(emPixels) * FontLibrary::instance().family(family).lineHeightPerEm(bold)};
}

bool FontAtlas::rebuild() {
  if (!dirty_) return false;
  dirty_ = false;
  std::sort(wantedKeys_.begin(), wantedKeys_.end());
  if (defer_) {
    pendingKeys_ = wantedKeys_;
    pendingBits_ = glyphBits_;
    bakePending_ = true;
    return true;
  }
  bakePending_ = false;
  bake(wantedKeys_, glyphBits_);
  return true;
}

void FontAtlas::bakeDeferred() const {
  if (!bakePending_) return;
  // Baking changes what the atlas holds, not what it answers: the answers are those of the rebuild that noted it.
  auto& self = const_cast<FontAtlas&>(*this);
  self.bakePending_ = false;
  self.bake(self.pendingKeys_, self.pendingBits_);
  self.pendingKeys_.clear();
  self.pendingBits_.clear();
}

void FontAtlas::bake(const std::vector<Key>& keys, const std::vector<std::uint32_t>& bits) {
  const ImTextureID texture = atlas_.TexID;
  atlas_.Clear();
  baked_.clear();

  ImFontGlyphRangesBuilder builder;
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) builder.UsedChars[static_cast<int>(i)] = bits[i];
  ranges_.clear();
  builder.BuildRanges(&ranges_);

  const FontLibrary& library = FontLibrary::instance();
  std::vector<std::pair<Key, ImFont*>> added;
  for (const Key& key : keys) {
    const auto [family, em, bold] = key;
    const auto& files = library.family(family).files(bold);
    ImFont* font = nullptr;
    for (const FontFile* file : files) {
      ImFontConfig cfg;
      cfg.FontData = const_cast<unsigned char*>(file->data);  // copied by the atlas (not owned)
      cfg.FontDataSize = static_cast<int>(file->size);
      cfg.FontDataOwnedByAtlas = false;
      // Each file is sized by its own em, so merged scripts match in size and share the first file's baseline.
      cfg.SizePixels = static_cast<float>(em) * file->lineHeightPerEm;
      cfg.OversampleH = em <= 24 ? 2 : 1;
      cfg.OversampleV = 1;
      cfg.GlyphRanges = ranges_.Data;
      cfg.MergeMode = font != nullptr;
      ImFont* f = atlas_.AddFont(&cfg);
      if (!font) font = f;
    }
    if (!font) {
      // No usable file: the font compiled into the GUI library (ASCII only), at the wanted line height.
      ImFontConfig cfg;
      cfg.SizePixels = static_cast<float>(em) * 1.2f;
      font = atlas_.AddFontDefault(&cfg);
    }
    added.emplace_back(key, font);
  }
  if (!atlas_.Build()) {
    log::error("the GUI font atlas could not be built; text is drawn with the built-in font");
    atlas_.Clear();
    added.clear();
    ImFontConfig cfg;
    cfg.SizePixels = 16.0f;
    ImFont* f = atlas_.AddFontDefault(&cfg);
    atlas_.Build();
    for (const Key& key : keys) added.emplace_back(key, f);
  }
  for (const auto& [key, font] : added) baked_[key] = font;
  atlas_.TexID = texture;
}

bool FontAtlas::hasGlyphs(std::u32string_view text, int family, bool bold) const {
  bakeDeferred();
  family = resolveFamily(family);
  bool any = false;
  for (const auto& [key, font] : baked_) {
    if (std::get<0>(key) != family || std::get<2>(key) != bold) continue;
    any = true;
    for (char32_t c : text) {
      if (c <= 0x20) continue;
      if (c >= 0x10000 || !font->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
    }
  }
  return any;
}

}  // namespace qm::gui
