#pragma once
// UTF-8 helpers for the localized texts: code points in and out, white space and letter case as the game's texts
// need them (Latin with its European accents, Greek, Cyrillic, full-width Latin; other scripts have no case).

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8text {

/// Reads the code point starting at `pos` and moves `pos` past it. A malformed or cut-off sequence reads as one
/// byte and gives U+FFFD.
char32_t next(std::string_view text, std::size_t& pos);
/// Appends the UTF-8 form of `cp`; false (nothing appended) for a surrogate or a value past U+10FFFF.
bool append(std::string& out, char32_t cp);
/// Number of code points.
std::size_t length(std::string_view text);

/// White space as the platform's text trimming counts it (ASCII controls 9 to 13, space, U+0085, no-break spaces,
/// the Unicode space separators, line and paragraph separators).
bool isWhiteSpace(char32_t cp);
/// The text without white space at either end.
std::string trim(std::string_view text);

char32_t toUpper(char32_t cp);
char32_t toLower(char32_t cp);
/// Case mapping code point by code point; bytes that are not valid UTF-8 are kept as they are.
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

}  // namespace utf8text
