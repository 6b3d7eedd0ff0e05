/*
 * Turns one XML resource into two lookup tables for the player's language and answers text and
 * digit lookups from them. At awake the first component becomes the shared Instance, settles the
 * language code, loads the tables, picks the font and hands the family and the texts to the GUI.
 * That order matters: loading and font choice both read ISOLanguage, and the GUI step reads what
 * they produced. Raw strings pass through the unescaper on their way into the tables. The digit
 * converters are static and read the "numbers" array of the live Instance. Failed lookups give "?"
 * rather than an error.
 */
#include "game/localization/FPLocalization.h"

#include "game/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/assets/TextResources.h"
#include "engine/assets/XmlDocument.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/GuiFonts.h"
#include "game/core/VelkorUtils.h"
#include "game/localization/Utf8Text.h"

QM_COMPONENT(FPLocalization, qm::Behaviour) {
  type.field("LocalizationPath", &FPLocalization::LocalizationPath);
  type.field("LocalizationFile", &FPLocalization::LocalizationFile);
  type.field("forceLanguage", &FPLocalization::forceLanguage);
  type.field("LocalizedFonts", &FPLocalization::LocalizedFonts);
  type.field("LocalizedFont", &FPLocalization::LocalizedFont);
  type.field("SelectedFontID", &FPLocalization::SelectedFontID);
  type.field("ISOLanguage", &FPLocalization::ISOLanguage);
  type.staticField("Instance", &FPLocalization::Instance);
  type.staticField("laterByLater", &FPLocalization::laterByLater);
  type.staticField("replaceFonts", &FPLocalization::replaceFonts);
}

namespace {

constexpr const char* kMissing = "?";
constexpr const char* kArabic = "ar";
constexpr const char* kOnlyArabicText = "toastRate";

// --- unescaping ---

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of exactly `count` hex digits at `pos`, or -1 when the text has fewer there.
long hexRun(std::string_view s, std::size_t pos, std::size_t count) {
  if (pos + count > s.size()) return -1;
  long v = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const int d = hexValue(s[pos + k]);
    if (d < 0) return -1;
    // Two digits "4F" give 4 * 16 + 15 = 79. With the two or four digits asked for in this file
    // the value stays at or below 0xFFFF, so -1 is free to mean failure.
    v = v * 16 + d;
  }
  return v;
}

// A backslash before a character that is not a letter, a digit or an underscore stands for that character. For
// characters beyond ASCII, punctuation and symbols are recognised by their blocks (Latin-1 signs, general and CJK
// punctuation, arrows, shapes and symbols, full-width and small-form punctuation, emoji); everything else there
// counts as a letter or a digit, so an escaped letter of any script is refused like \q.
bool isNonAsciiPunctuationOrSymbol(char32_t c) {
  // The three exceptions are the letters ª, µ and º, which lie among the Latin-1 signs.
  if (c >= 0x80 && c <= 0xBF) return c != 0xAA && c != 0xB5 && c != 0xBA;
  if (c == 0xD7 || c == 0xF7) return true;
  if (c == 0x60C || c == 0x61B || c == 0x61F || (c >= 0x66A && c <= 0x66D)) return true;  // Arabic punctuation
  if (c == 0x964 || c == 0x965 || c == 0xE3F || c == 0xE4F || c == 0xE5A || c == 0xE5B) return true;
  if (c >= 0x2000 && c <= 0x206F)
    return c != 0x200C && c != 0x200D && c != 0x203F && c != 0x2040 && c != 0x2054;  // joiners, ties
  if (c >= 0x20A0 && c <= 0x20CF) return true;                                       // currency signs
  if (c >= 0x2190 && c <= 0x245F) return true;  // arrows, operators, technical signs, control pictures
  if (c >= 0x2500 && c <= 0x2BFF) return true;  // box drawing, shapes, symbols, dingbats, arrows
  if ((c >= 0x3000 && c <= 0x3004) || (c >= 0x3008 && c <= 0x3020) || c == 0x3030 || c == 0x3036 || c == 0x3037 ||
      (c >= 0x303D && c <= 0x303F))
    return true;  // CJK punctuation without the iteration marks and ideographic numbers
  if (c >= 0xFE10 && c <= 0xFE1F) return true;
  // The exceptions are low-line forms, which count as word characters just as the ASCII underscore
  // does in unescapeOne.
  if (c >= 0xFE30 && c <= 0xFE6F) return c != 0xFE33 && c != 0xFE34 && (c < 0xFE4D || c > 0xFE4F);
  // The gaps leave out the full-width digits and letters, and also U+FF3F, the full-width
  // underscore.
  if ((c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF3E) || c == 0xFF40 ||
      (c >= 0xFF5B && c <= 0xFF65))
    return true;                                  // full-width punctuation
  if (c >= 0x1F000 && c <= 0x1FAFF) return true;  // emoji and pictographs
  return false;
}

bool isHighSurrogate(long v) { return v >= 0xD800 && v <= 0xDBFF; }
bool isLowSurrogate(long v) { return v >= 0xDC00 && v <= 0xDFFF; }

bool fail(std::string* error, std::string text) {
  // The result is always false, so that a caller can report and give up in one return; error may
  // be null.
  if (error) *error = std::move(text);
  return false;
}

// One backslash sequence starting at s[i] == '\\'; appends its character and moves i past it.
bool unescapeOne(std::string_view s, std::size_t& i, std::string& out, std::string* error) {
  // Failing paths return before i or out changes, so a message can quote the sequence from its
  // backslash and the output gains no partial character.
  if (i + 1 >= s.size()) return fail(error, "a backslash ends the text");
  const char c = s[i + 1];
  const auto sequence = [&](std::size_t length) { return std::string(s.substr(i, length)); };
  const auto control = [&](char code) {
    out += code;
    i += 2;
    return true;
  };
  switch (c) {
    case 'n': return control('\n');
    case 'r': return control('\r');
    case 't': return control('\t');
    case 'f': return control('\f');
    case 'v': return control('\v');
    case 'a': return control('\a');
    case 'b': return control('\b');
    case 'e': return control('\x1B');
    case 'x': {
      const long v = hexRun(s, i + 2, 2);
      if (v < 0)
        return fail(error, "\\x needs two hexadecimal digits: " + sequence(std::min<std::size_t>(4, s.size() - i)));
      // The number is a code point, not a raw byte: \xE9 becomes é, which takes two bytes in
      // UTF-8.
      utf8text::append(out, static_cast<char32_t>(v));
      i += 4;
      return true;
    }
    case 'u': {
      const long v = hexRun(s, i + 2, 4);
      if (v < 0)
        return fail(error, "\\u needs four hexadecimal digits: " + sequence(std::min<std::size_t>(6, s.size() - i)));
      if (isHighSurrogate(v)) {
        // A character beyond the first plane written as its two halves, \uD83D\uDE00.
        const long low = i + 7 < s.size() && s[i + 6] == '\\' && s[i + 7] == 'u' ? hexRun(s, i + 8, 4) : -1;
        if (!isLowSurrogate(low)) return fail(error, "\\u gives half of a character pair: " + sequence(6));
        utf8text::append(out, static_cast<char32_t>(0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00)));
        i += 12;
        return true;
      }
      if (isLowSurrogate(v)) return fail(error, "\\u gives half of a character pair: " + sequence(6));
      utf8text::append(out, static_cast<char32_t>(v));
      i += 6;
      return true;
    }
    case 'c': {
      if (i + 2 >= s.size()) return fail(error, "\\c needs a letter after it");
      std::size_t pos = i + 2;
      char32_t letter = utf8text::next(s, pos);
      if (letter >= U'a' && letter <= U'z') letter -= 32;
      // Only @, A to Z and the five signs after Z name a control character.
      if (letter < 64 || letter > 64 + 31) return fail(error, "\\c names no control character: " + sequence(pos - i));
      // \cA and \ca both give 65 - 64 = 1, and \c[ gives 27; the range check above keeps the
      // result within 0 to 31.
      out += static_cast<char>(letter - 64);
      i = pos;
      return true;
    }
    default: break;
  }
  if (c >= '0' && c <= '7') {
    // Up to three octal digits; larger values keep their low 8 bits.
    int value = 0;
    std::size_t k = i + 1;
    // Reading stops after three digits: \1012 is A (1 * 64 + 0 * 8 + 1 = 65) followed by a plain
    // 2, and \777 is 511, cut to 255 below.
    for (int n = 0; n < 3 && k < s.size() && s[k] >= '0' && s[k] <= '7'; ++n, ++k) value = value * 8 + (s[k] - '0');
    utf8text::append(out, static_cast<char32_t>(value & 0xFF));
    i = k;
    return true;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) {
    std::size_t pos = i + 1;
    const char32_t cp = utf8text::next(s, pos);
    if (!isNonAsciiPunctuationOrSymbol(cp)) return fail(error, "unknown escape sequence " + sequence(pos - i));
    out.append(s.substr(i + 1, pos - i - 1));
    i = pos;
    return true;
  }
  // Of the digits only 8 and 9 can still arrive here. Refusing word characters makes a mistyped
  // sequence show up as an error instead of quietly losing its backslash.
  const bool wordCharacter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  if (wordCharacter) return fail(error, "unknown escape sequence " + sequence(2));
  out += c;  // \' \" \\ \@ and every other sign stand for themselves
  i += 2;
  return true;
}

// The searched text must not be empty: find would match at every position and the loop would not
// end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Stepping over the replacement keeps it from being searched again: "%2626" becomes "&26".
    pos += to.size();
  }
}

// --- numbers ---

// The language's form of digit d, or empty when the live tables have none (no instance, no "numbers" array, or
// a short one: Arabic loads its arrays empty).
std::string_view digitForm(int d) {
  const FPLocalization* loc = FPLocalization::Instance.get();
  if (!loc) return {};
  const auto numbers = loc->ArrayStrings.find("numbers");
  if (numbers == loc->ArrayStrings.end() || static_cast<std::size_t>(d) >= numbers->second.size()) return {};
  // The view points into the instance's table and is valid only while that entry stays unchanged;
  // convertDigits copies from it at once.
  return numbers->second[static_cast<std::size_t>(d)];
}

// Both digit families share this walk and differ only in how much of a form they append. Going
// byte by byte works in UTF-8, since the bytes of multi-byte characters are 0x80 or above and
// never look like a digit. Signs and decimal points pass through.
template <class Replace>
std::string convertDigits(const std::string& input, Replace replace) {
  std::string out;
  out.reserve(input.size());
  for (char c : input) {
    if (c >= '0' && c <= '9') {
      const std::string_view form = digitForm(c - '0');
      if (form.empty())
        out += c;
      else
        replace(out, form);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// --- lookups ---

std::string FPLocalization::GetTS(const std::string& RequestedString) const {
  const auto it = TextStrings.find(RequestedString);
  return it == TextStrings.end() ? kMissing : it->second;
}

std::string FPLocalization::GetAS(const std::string& RequestedString, int ID) const {
  const auto it = ArrayStrings.find(RequestedString);
  // A negative ID is refused before the cast, which would turn -1 into a huge index. For Arabic
  // the arrays are loaded empty, so lookups in them give "?".
  if (it == ArrayStrings.end() || ID < 0 || static_cast<std::size_t>(ID) >= it->second.size()) return kMissing;
  return it->second[static_cast<std::size_t>(ID)];
}

// If entry 1 were "ab", "11" would become "aa" here and "abab" in LocalizedNumbers.
std::string FPLocalization::NumberToLocalizedString(const std::string& input) {
  // The first character of the form only, so that the text keeps its length in characters.
  return convertDigits(input, [](std::string& out, std::string_view form) {
    std::size_t pos = 0;
    utf8text::next(form, pos);
    out.append(form.substr(0, pos));
  });
}

std::string FPLocalization::NumberToLocalizedString(int input) {
  return NumberToLocalizedString(std::to_string(input));
}
std::string FPLocalization::NumberToLocalizedString(float input) { return NumberToLocalizedString(floatText(input)); }
std::string FPLocalization::NumberToLocalizedString(double input) { return NumberToLocalizedString(doubleText(input)); }
std::string FPLocalization::NumberToLocalizedString(std::int64_t input) {
  return NumberToLocalizedString(std::to_string(input));
}

std::string FPLocalization::LocalizedNumbers(const std::string& inNumbers) {
  return convertDigits(inNumbers, [](std::string& out, std::string_view form) { out.append(form); });
}
std::string FPLocalization::LocalizedNumbers(int inNumbers) { return LocalizedNumbers(std::to_string(inNumbers)); }
std::string FPLocalization::LocalizedNumbers(float inNumbers) { return LocalizedNumbers(floatText(inNumbers)); }

namespace {

struct LanguageEntry {
  const char* name;
  const char* code;
};

// GetISOLanguage scans this from the top. The three Chinese names share one code and with it one
// resource folder, while "debug" leads to a folder of its own.
constexpr LanguageEntry kLanguages[] = {
    {"English", "en"},
    {"French", "fr"},
    {"German", "de"},
    {"Spanish", "es"},
    {"Italian", "it"},
    {"Portuguese", "pt"},
    {"Russian", "ru"},
    {"Ukrainian", "uk"},
    {"Polish", "pl"},
    {"Turkish", "tr"},
    {"Arabic", "ar"},
    {"Indonesian", "id"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Thai", "th"},
    {"Chinese", "zh"},
    {"ChineseSimplified", "zh"},
    {"ChineseTraditional", "zh"},
    {"Debug", "debug"},
};

}  // namespace

std::string FPLocalization::GetISOLanguage(const std::string& Language) {
  const std::string name = utf8text::toLower(Language);
  for (const LanguageEntry& e : kLanguages)
    if (name == utf8text::toLower(e.name)) return e.code;
  return "en";
}

std::vector<std::string> FPLocalization::LanguageNames() {
  std::vector<std::string> out;
  for (const LanguageEntry& e : kLanguages) out.push_back(e.name);
  return out;
}

bool FPLocalization::TryUnescapeString(const std::string& input, std::string& out, std::string* error) {
  // The text is built apart from out, which is assigned only after the last sequence has been
  // decoded, so a failure leaves the caller's string alone.
  std::string result;
  if (input.find('\\') == std::string::npos) {
    result = input;
  } else {
    result.reserve(input.size());
    const std::string_view s(input);
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] != '\\') {
        result += s[i++];
        continue;
      }
      if (!unescapeOne(s, i, result, error)) return false;
    }
  }
  // Running after the backslash pass means that a percent sign made there counts too: "\x2526"
  // becomes "%26" and then "&".
  replaceAll(result, "%26", "&");
  out = std::move(result);
  return true;
}

std::string FPLocalization::UnescapeString(const std::string& input) {
  std::string out;
  return TryUnescapeString(input, out) ? out : input;
}

// --- fonts ---

void FPLocalization::FontCleanup() {
  // An empty LocalizedFont switches the font choice off: the candidates and SelectedFontID stay as
  // they were.
  if (LocalizedFont.empty()) return;
  const std::string code = utf8text::toLower(ISOLanguage);
  int index = 0;
  if (code == "tr")
    index = 1;
  else if (code == "ar")
    index = 2;
  else if (code == "ko")
    index = 3;
  else if (code == "th")
    index = 4;
  // The index is stored even when the list has no such candidate, so it may differ from the font
  // really in use.
  SelectedFontID = index;
  if (static_cast<std::size_t>(index) < LocalizedFonts.size()) {
    LocalizedFont = LocalizedFonts[static_cast<std::size_t>(index)];
  } else {
    qm::log::warning("no candidate font " + std::to_string(index) + " for language " + ISOLanguage + "; keeping " +
                     LocalizedFont);
  }
  LocalizedFonts.clear();
}

// --- start-up ---

void FPLocalization::awake() {
  if (Instance && Instance.get() != this) {
    // A scene loaded later carries its own copy; the tables of the first one stay in use.
    world().destroy(&gameObject());
    return;
  }
  Instance = this;
  const std::string language = forceLanguage.empty() ? qm::Device::current().language : forceLanguage;
  ISOLanguage = GetISOLanguage(language);
  if (ISOLanguage == kArabic) replaceFonts = true;
  if (ISOLanguage == kArabic || ISOLanguage == "ko" || ISOLanguage == "ja" || ISOLanguage == "zh") laterByLater = true;
  loadTables();
  FontCleanup();
  applyToGui();
}

void FPLocalization::applyToGui() const {
  // Texts that name no font family are drawn with the language's family; the chosen font is that family.
  if (!LocalizedFont.empty()) {
    const int family = qm::GuiFonts::familyIndex(LocalizedFont);
    if (family >= 0)
      qm::GuiFonts::setLanguageFamily(family);
    else
      qm::log::warning("no font family '" + LocalizedFont + "' for language " + ISOLanguage);
  }
  // Glyphs are baked on demand; having the whole language ready avoids a frame of fallback boxes on each new text.
  for (const auto& [key, text] : TextStrings) qm::GuiFonts::prepareText(text);
  for (const auto& [name, entries] : ArrayStrings)
    for (const std::string& entry : entries) qm::GuiFonts::prepareText(entry);
}

void FPLocalization::loadTables() {
  const std::string languagePath = LocalizationPath + "-" + ISOLanguage + "/" + LocalizationFile;
  const std::string neutralPath = LocalizationPath + "/" + LocalizationFile;
  qm::log::info("localized texts: " + languagePath + ", else " + neutralPath);
  std::string text;
  std::string used = languagePath;
  // The neutral resource stands in as a whole, and only when the language's own cannot be loaded:
  // a key missing from a French file gives "?", not the neutral text.
  if (!qm::TextResources::load(languagePath, text)) {
    used = neutralPath;
    if (!qm::TextResources::load(neutralPath, text)) {
      qm::reportDataError("no localized texts at " + languagePath + " or " + neutralPath);
      // Nothing is added to the tables and start-up goes on, so lookups give "?".
      return;
    }
  }
  readDocument(text, used);
}

void FPLocalization::readDocument(const std::string& text, const std::string& label) {
  qm::XmlDocument doc;
  std::string error;
  // A document that does not parse adds nothing to the tables, and the neutral resource is not
  // tried in its place.
  if (!doc.parse(text, &error)) {
    qm::reportDataError(label + ": " + error);
    return;
  }
  const bool arabic = ISOLanguage == kArabic;

  for (const qm::XmlNode& element : doc.root().descendants("string")) {
    if (!element.hasAttributes()) {
      qm::log::error(label + ": a <string> without a key attribute is skipped");
      continue;
    }
    const std::string key = element.firstAttributeValue();
    if (arabic && key != kOnlyArabicText) continue;
    std::string value;
    std::string why;
    // A text that cannot be decoded is left out of the table, whereas an array entry below is kept
    // undecoded.
    if (!TryUnescapeString(element.innerText(), value, &why)) {
      qm::log::error(why + " - " + key);
      continue;
    }
    // emplace does not overwrite, so the first text with a key wins and later ones are only
    // logged.
    if (!TextStrings.emplace(key, std::move(value)).second) qm::log::error("the key is already in the table - " + key);
  }

  for (const qm::XmlNode& element : doc.root().descendants("string-array")) {
    if (!element.hasAttributes()) {
      qm::log::error(label + ": a <string-array> without a name attribute is skipped");
      continue;
    }
    const std::string name = element.firstAttributeValue();
    std::vector<std::string> entries;
    // For Arabic the name is still stored, with no entries, so digitForm finds no form and digits
    // stay as written.
    if (!arabic) {
      for (const qm::XmlNode& child : element.children()) {
        if (child.kind() == qm::XmlNodeKind::Comment) continue;
        // Trimming comes before unescaping, so white space written as a sequence, such as a
        // closing \n, survives.
        const std::string raw = utf8text::trim(child.innerText());
        std::string value;
        std::string why;
        if (!TryUnescapeString(raw, value, &why)) {
          // Keep the entry as written so that the entries after it keep their numbers.
          qm::log::error(why + " - " + name + "[" + std::to_string(entries.size()) + "]");
          value = raw;
        }
        entries.push_back(std::move(value));
      }
    }
    // A second array of the same name is dropped whole, not merged into the first.
    if (!ArrayStrings.emplace(name, std::move(entries)).second) {
      qm::log::error("the array is already in the table - " + name);
    }
  }
}
