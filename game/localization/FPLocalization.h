#pragma once
// The game's localized texts: one scene component, live for the whole run, that fills two tables when it is
// created from the text resource of the player's language (single texts by key, numbered texts by array name),
// chooses the font for that language, and turns numbers into the language's digits. Every text the game shows is
// looked up through FPLocalization::Instance.
//
// Resource: LocalizationPath + "-" + code + "/" + LocalizationFile (Localization/values-fr/strings), or else the
// language-neutral LocalizationPath + "/" + LocalizationFile. An XML document in the layout of Android string
// resources: <string name="key">text</string> and <string-array name="a"><item>text</item>...</string-array>, at
// any depth. The key is the first attribute's value whatever the attribute is called; single texts are kept with
// their white space, array entries are trimmed; both are unescaped (backslash sequences, then "%26" -> "&").
// In Arabic only the text "toastRate" is read and every array is present and empty.
//
// Game thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class FPLocalization : public qm::Behaviour {
 public:
  /// The live instance; empty until the first one is created (and after it is destroyed).
  static inline qm::Ref<FPLocalization> Instance;
  /// Set when the language is Arabic, Korean, Japanese or Chinese: messages are shown whole rather than letter by
  /// letter. Never cleared during a run.
  static inline bool laterByLater = false;
  /// Set when the language is Arabic: text elements switch to the Arabic presentation. Never cleared.
  static inline bool replaceFonts = false;

  std::string LocalizationPath = "Localization/values";  ///< first part of the resource path
  std::string LocalizationFile = "strings";              ///< resource name inside the language folder
  /// A language name as in the language table ("french", "debug"), used instead of the device's language.
  std::string forceLanguage;
  std::map<std::string, std::string> TextStrings;                ///< key -> text (keys compared exactly)
  std::map<std::string, std::vector<std::string>> ArrayStrings;  ///< array name -> entries in file order
  /// Candidate font families by language: 0 default, 1 Turkish, 2 Arabic, 3 Korean, 4 Thai. Emptied once the
  /// font is chosen.
  std::vector<qm::FontName> LocalizedFonts;
  std::string LocalizedFont;  ///< the font family to use; replaced by the chosen candidate
  int SelectedFontID = 0;     ///< index of the chosen candidate
  std::string ISOLanguage;    ///< two-letter code of the chosen language, or "debug"

  /// The single text for the key; "?" when there is none.
  std::string GetTS(const std::string& RequestedString) const;
  /// Entry ID of the array; "?" when there is no such array or ID is not one of its indices.
  std::string GetAS(const std::string& RequestedString, int ID) const;

  /// The text with each decimal digit d replaced by the first character of the language's "numbers" entry d, so
  /// the result has as many characters as the input. A digit whose form is missing stays as it is; so does every
  /// digit while no instance is live. Numbers are first written as their ordinary decimal text.
  static std::string NumberToLocalizedString(const std::string& input);
  static std::string NumberToLocalizedString(int input);
  static std::string NumberToLocalizedString(float input);
  static std::string NumberToLocalizedString(double input);
  static std::string NumberToLocalizedString(std::int64_t input);
  /// Like NumberToLocalizedString, but each digit becomes its whole "numbers" entry (which may be longer).
  static std::string LocalizedNumbers(const std::string& inNumbers);
  static std::string LocalizedNumbers(int inNumbers);
  static std::string LocalizedNumbers(float inNumbers);

  /// Language code for a language name (compared in lower case): "French" -> "fr", "ChineseTraditional" -> "zh",
  /// "debug" -> "debug"; any other name -> "en".
  static std::string GetISOLanguage(const std::string& Language);
  /// Every language name GetISOLanguage knows ("English", "ChineseSimplified", ...), for the command line.
  static std::vector<std::string> LanguageNames();

  /// Decodes backslash sequences (\n \r \t \f \v \a \b \e, \xHH, \uHHHH, octal \ooo kept to 8 bits, \cX control
  /// letters, a backslash before punctuation) into UTF-8, then replaces every "%26" by "&". False, with `error`
  /// describing the bad sequence, for an unknown letter, 8, 9, an underscore, a short \x or \u, a \c outside the
  /// control range, a lone surrogate or a backslash at the end; `out` is then unchanged.
  static bool TryUnescapeString(const std::string& input, std::string& out, std::string* error = nullptr);
  /// The unescaped text; the input as it is when it cannot be unescaped.
  static std::string UnescapeString(const std::string& input);

  /// Picks the font for ISOLanguage: candidate 1 for "tr", 2 for "ar", 3 for "ko", 4 for "th", else 0; sets
  /// SelectedFontID and LocalizedFont, then empties LocalizedFonts. Nothing happens while LocalizedFont is unset.
  /// At start-up the chosen family then becomes the GUI's family for the language.
  void FontCleanup();
  /// LocalizedFont.
  const std::string& GetFont() const { return LocalizedFont; }

 protected:
  /// Takes the instance (or removes a later copy's object), chooses the language and fills the tables.
  void awake() override;

 private:
  void loadTables();
  void applyToGui() const;
  void readDocument(const std::string& text, const std::string& label);
};
