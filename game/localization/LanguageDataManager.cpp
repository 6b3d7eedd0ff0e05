/*
 * Reads a label table of key and text lines into one dictionary and answers label lookups from it.
 * Only Chinese lines are stored; another language's table is read and checked but adds nothing.
 * Loading has to come before lookups, which otherwise log the key and return it. Changing the
 * language loads no table; it only makes the labels refresh.
 */
#include "game/localization/LanguageDataManager.h"

#include <vector>

#include "engine/assets/TextResources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/localization/LanguageUIText.h"
#include "game/localization/Utf8Text.h"

namespace LanguageUI {
namespace {

constexpr std::string_view kColon = "\xEF\xBC\x9A";  // U+FF1A FULLWIDTH COLON

std::vector<std::string> splitAll(const std::string& text, std::string_view separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      // Text after the last separator is a piece even when empty, so n separators give n + 1
      // pieces.
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

}  // namespace

std::string languageName(Language language) { return language == Language::Chinese ? "Chinese" : "English"; }

bool IgnoreCaseLess::operator()(const std::string& a, const std::string& b) const {
  return utf8text::toUpper(a) < utf8text::toUpper(b);
}

void LanguageDataManager::Init() { LoadLanguageTxt(Language::Chinese); }

void LanguageDataManager::LoadLanguageTxt(Language language) {
  std::string text;
  if (!qm::TextResources::load(LANGUAGE_TXT_PATH + languageName(language), text)) {
    qm::log::warning("没有该语言的文本文件" + languageName(language));
    return;
  }
  // Loading again keeps the entries already present, since emplace does not overwrite.
  for (const std::string& line : splitAll(text, "\n")) {
    if (line.empty() || line == "\n") continue;
    const std::vector<std::string> pieces = splitAll(line, kColon);
    if (pieces.size() < 2) {
      qm::log::warning("label table " + languageName(language) +
                       ": a line without a full-width colon is skipped: " + line);
      continue;
    }
    // Pieces after the second (a text holding another colon) are dropped.
    if (language == Language::Chinese) ChineseDictionary.emplace(pieces[0], pieces[1]);
  }
}

void LanguageDataManager::SetCurrentLanguageValue(Language language) {
  currentLanguage = language;
  // The choice is stored first, so it holds even when no world exists to refresh.
  if (!qm::World::hasCurrent()) return;
  for (LanguageUIText* label : qm::world().findObjectsOfType<LanguageUIText>(true)) label->SetTextName();
}

std::string LanguageDataManager::GetLanguageText(const std::string& key) const {
  // Any language but Chinese gives an empty text without consulting the table or logging.
  if (currentLanguage != Language::Chinese) return {};
  const auto it = ChineseDictionary.find(key);
  if (it != ChineseDictionary.end()) return it->second;
  qm::log::warning("!ChineseDictionary.ContainsKey(key)" + key);
  return key;
}

}  // namespace LanguageUI
