/*
 * Decodes UTF-8 to code points, maps or tests them one at a time, and encodes them again. The
 * functions for whole strings walk the text with next, which moves forward by at least one byte
 * even on bad input, so their loops end. Case mapping turns one code point into exactly one,
 * without regard to locale or neighbouring letters.
 */
#include "game/localization/Utf8Text.h"

namespace utf8text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Upper-case partner of a small letter, or the code point itself.
char32_t upperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1 accented letters
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return U'I';  // dotless i
  // U+0101 is odd, so it becomes U+0100; an even value is already the capital.
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
    return (c & 1) ? c - 1 : c;  // pairs with the capital on the even code point
  // In these runs the parity is reversed: U+013A goes to U+0139. U+0138 and U+0149 lie between the
  // runs and stay as they are.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;  // capital on odd
  // Must come before the Greek range, where subtracting 32 would give U+03A2, an unassigned code
  // point.
  if (c == 0x3C2) return 0x3A3;                                                              // final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return c - 32;                                               // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 32;                                               // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 80;  // Cyrillic with marks (ё, ї, є, і)
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return (c & 1) ? c - 1 : c;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;  // full-width Latin
  return c;
}

// Not an exact inverse of upperOf: final sigma U+03C2 goes up to U+03A3 and comes back as U+03C3,
// and dotless i comes back as plain i.
char32_t lowerOf(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if (c == 0x130) return U'i';  // capital I with dot
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
    return (c & 1) ? c : c + 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return (c & 1) ? c : c + 1;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
  return c;
}

template <class Map>
std::string mapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t cp = next(text, pos);
    // A genuine U+FFFD in the text takes three bytes, so a step of one byte tells a decoding
    // failure from it.
    if (cp == kReplacement && pos - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80) {
      out += text[start];  // not UTF-8: keep the byte rather than invent a character
      continue;
    }
    append(out, map(cp));
  }
  return out;
}

}  // namespace

// pos must be below text.size(), since the lead byte is read without a check. For the bytes E2 82
// AC, cp goes from 0x2 to 0x82 to 0x20AC.
char32_t next(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t count = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    count = 1;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 2;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 3;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  // pos + count is the index of the last byte needed, so a sequence that ends exactly at the end
  // of the text still passes.
  if (pos + count >= text.size()) {  // cut off at the end
    ++pos;
    return kReplacement;
  }
  for (std::size_t k = 1; k <= count; ++k) {
    const auto b = static_cast<unsigned char>(text[pos + k]);
    if (!isContinuation(b)) {
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane are not characters.
  if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    // Just one byte is skipped, so the overlong pair C0 80 gives two replacements, one for each
    // byte.
    ++pos;
    return kReplacement;
  }
  pos += count + 1;
  return cp;
}

bool append(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return true;
}

std::size_t length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) next(text, pos);
  return n;
}

bool isWhiteSpace(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

std::string trim(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t pos = begin;
    if (!isWhiteSpace(next(text, pos))) break;
    begin = pos;
  }
  // Decoding runs forwards, so the end is found by remembering the position after the last visible
  // code point: " a b " gives begin 1 and end 4. Text that is all white space leaves end at begin
  // and gives an empty string.
  std::size_t end = begin;
  std::size_t pos = begin;
  while (pos < text.size()) {
    const char32_t cp = next(text, pos);
    if (!isWhiteSpace(cp)) end = pos;
  }
  return std::string(text.substr(begin, end - begin));
}

char32_t toUpper(char32_t cp) { return upperOf(cp); }
char32_t toLower(char32_t cp) { return lowerOf(cp); }

// upperOf is passed because the template could not deduce a type from the overloaded name toUpper.
std::string toUpper(std::string_view text) { return mapCase(text, upperOf); }
std::string toLower(std::string_view text) { return mapCase(text, lowerOf); }

}  // namespace utf8text
