#pragma once
// The device the game runs on: screen size and DPI, the player's language, the kind of platform. Set by the app at
// start (from the window, the OS and the command line) and on window resizes; read by game code.

#include <string>

namespace qm {

struct Device {
  int screenWidth = 1280;            ///< px
  int screenHeight = 720;            ///< px
  float dpi = 149.0f;                ///< dots per inch (a desktop screen reports 149)
  std::string language = "English";  ///< English name of the language ("French", "ChineseSimplified", ...)
  bool desktop = true;               ///< a desktop development host rather than a phone
  bool headless = false;             ///< no window, no sound device

  static Device& current();
  /// The OS language (LC_ALL, LC_MESSAGES, LANG, e.g. "fr_FR.UTF-8") as an English language name; "English"
  /// when unset or unknown.
  static std::string systemLanguage();
  /// Language name for a locale string ("de_DE.UTF-8" -> "German", "zh_TW" -> "ChineseTraditional").
  static std::string languageFromLocale(const std::string& locale);
};

}  // namespace qm
