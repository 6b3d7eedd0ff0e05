#pragma once
// The GUI's font families and glyph coverage, for game code. Text is drawn from one merged font per family that
// covers every script the game shows (Latin with Turkish and Polish letters, Cyrillic, Arabic, Chinese and Japanese,
// Korean, Thai); the family decides the look. Fonts are baked at the sizes the game draws with and hold only the
// glyphs of texts drawn so far, so a text seen for the first time may show fallback boxes for one frame: call
// prepareText with a language's texts when they are loaded to have them ready.
//
// Arabic is drawn with joined letter forms and right-to-left order; Thai marks sit where the font places them
// (no mark stacking).

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class GuiSystem;

class GuiFonts {
 public:
  /// The family indices the game's localization chooses from.
  static constexpr int kDefault = 0;
  static constexpr int kTurkish = 1;
  static constexpr int kArabic = 2;
  static constexpr int kKorean = 3;
  static constexpr int kThai = 4;

  static int familyCount();
  /// Index of a family by its name in the font list ("Default", "Turkish", ...), -1 when none.
  static int familyIndex(const std::string& name);
  static std::string familyName(int index);

  /// The family used by styles and texts that name none (fontFamily -1). Out-of-range indices draw with family 0.
  static void setLanguageFamily(int index);
  static int languageFamily();

  /// Has the glyphs of `utf8` baked at the next GUI frame.
  static void prepareText(std::string_view utf8);
  /// True when every glyph `utf8` is drawn with (Arabic in its joined forms; spaces and controls aside) is its own,
  /// not the fallback box, in every baked size of the family (-1: the language's family), and at least one size of
  /// it is baked.
  static bool hasGlyphs(std::string_view utf8, int family = -1, bool bold = false);

 private:
  friend class GuiSystem;
  /// Texts prepared while no GUI was running; the next atlas takes them.
  static std::vector<std::string> takePreparedTexts();
};

}  // namespace qm
