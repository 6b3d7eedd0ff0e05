#pragma once
// Runtime-internal: the font families the GUI draws with and the bytes of their font files, read once per process.
// Families come from "gui/Fonts.json" under the data folder:
//   { "families": [ { "name": "Default", "regular": ["<ttf>", ...], "bold": ["<ttf>", ...] }, ... ] }
// Each family is a list of files merged into one font: a code point is taken from the first file that has it, so
// the first file gives the family its look and the later ones fill in other scripts. Paths are absolute or relative
// to the data folder. Missing or unreadable files are logged once and left out; a family with no usable file
// draws with the built-in fallback font.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qm::gui {

/// One usable font file. Its bytes are mapped from the file, read-only, rather than copied: a process that never
/// bakes a font (headless) touches only the tables it looks glyphs up in.
struct FontFile {
  std::string path;
  const unsigned char* data = nullptr;
  std::size_t size = 0;          ///< bytes
  float lineHeightPerEm = 1.0f;  ///< (ascent - descent) / units per em
  struct Info;
  std::shared_ptr<Info> info;  ///< parsed tables, for glyph lookups
  bool hasGlyph(char32_t codePoint) const;
};

struct FontFamily {
  std::string name;
  std::vector<const FontFile*> regular;
  std::vector<const FontFile*> bold;  ///< empty: the regular files are used
  const std::vector<const FontFile*>& files(bool wantBold) const { return wantBold && !bold.empty() ? bold : regular; }
  /// Line height per em of the first file (1.2 when there is none).
  float lineHeightPerEm(bool wantBold) const;
};

class FontLibrary {
 public:
  /// The families of the current data folder (read again when the data folder changes).
  static const FontLibrary& instance();

  int familyCount() const { return static_cast<int>(families_.size()); }
  /// Index by name (case sensitive), -1 when none.
  int familyIndex(const std::string& name) const;
  /// The family at `index`, or family 0 when out of range.
  const FontFamily& family(int index) const;

 private:
  FontLibrary() = default;
  void load(const std::string& listPath);
  static const FontFile* file(const std::string& path);
  std::vector<FontFamily> families_;
};

}  // namespace qm::gui
