#pragma once
// A small second translation table for interface labels, keyed by the labels' own texts: one plain-text resource
// per language, "language/Chinese" or "language/English" (a .txt under the data folder), one entry per line as
// key, a full-width colon U+FF1A, text. Only the Chinese table is kept; keys compare without regard to letter case.
// Reached through LanSingleTon<LanguageDataManager>::Singel(); game thread only.

#include <map>
#include <string>

namespace LanguageUI {

enum class Language { Chinese = 0, English = 1 };

/// "Chinese" or "English": the name the language's resource is called by.
std::string languageName(Language language);

/// Orders keys as their upper-case forms compare, so that "Play", "PLAY" and "play" are one key.
struct IgnoreCaseLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

class LanguageDataManager {
 public:
  Language currentLanguage = Language::Chinese;                          ///< language whose texts are shown
  std::map<std::string, std::string, IgnoreCaseLess> ChineseDictionary;  ///< key -> Chinese text
  std::string LANGUAGE_TXT_PATH = "language/";                           ///< folder of the table resources

  /// Loads the Chinese table.
  void Init();
  /// Reads the table of `language`. A missing resource is logged and nothing changes. For Chinese, each line's
  /// first piece becomes a key (the first line with a key wins) and its second piece the text; carriage returns
  /// stay part of the text. Lines without a colon are skipped.
  void LoadLanguageTxt(Language language);
  /// Switches the shown language and refreshes every label of the scene, active or not.
  void SetCurrentLanguageValue(Language language);
  /// The Chinese text for `key` while Chinese is shown, else the empty text. A key not in the table is logged
  /// and comes back as it is.
  std::string GetLanguageText(const std::string& key) const;
};

}  // namespace LanguageUI
