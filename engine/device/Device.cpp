/*
 * Keeps one device record for the whole process and turns locale strings into English language
 * names. systemLanguage picks a locale from the environment and passes it to languageFromLocale;
 * neither changes the shared record.
 */
#include "engine/device/Device.h"

#include <cctype>
#include <cstdlib>

namespace qm {

Device& Device::current() {
  static Device d;
  return d;
}

std::string Device::languageFromLocale(const std::string& locale) {
  std::string code;
  // Takes the leading letters in lower case, so "fr_FR.UTF-8" gives "fr". The unsigned char casts
  // matter because a negative char is undefined behaviour for isalpha and tolower.
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::string rest = locale.size() > code.size() ? locale.substr(code.size()) : "";
  struct Entry {
    const char* code;
    const char* name;
  };
  static const Entry table[] = {
      {"en", "English"},    {"fr", "French"},     {"de", "German"},    {"es", "Spanish"}, {"it", "Italian"},
      {"pt", "Portuguese"}, {"ru", "Russian"},    {"uk", "Ukrainian"}, {"pl", "Polish"},  {"tr", "Turkish"},
      {"ar", "Arabic"},     {"id", "Indonesian"}, {"ja", "Japanese"},  {"ko", "Korean"},  {"th", "Thai"},
      {"nl", "Dutch"},      {"sv", "Swedish"},    {"cs", "Czech"},     {"el", "Greek"},   {"vi", "Vietnamese"},
  };
  if (code == "zh") {
    const bool traditional = rest.find("TW") != std::string::npos || rest.find("HK") != std::string::npos ||
                             rest.find("Hant") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const Entry& e : table)
    if (code == e.code) return e.name;
  return "English";
}

std::string Device::systemLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty, "C" or "POSIX" value falls through to the next variable; the first other value
    // decides, even when its language is not in the table.
    if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return languageFromLocale(v);
  }
  return "English";
}

}  // namespace qm
