#pragma once
// UTF-8 text as code points. Everything in the GUI that counts characters counts code points, never bytes.
// Malformed bytes decode to U+FFFD one byte at a time, so a broken string still lays out.

#include <cstddef>
#include <string>
#include <string_view>

namespace qm::utf8 {

/// Decodes the code point starting at `text[pos]` and advances `pos` past it (at least one byte).
char32_t next(std::string_view text, std::size_t& pos);
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view codePoints);
void append(std::string& out, char32_t codePoint);
/// Number of code points.
std::size_t length(std::string_view text);

}  // namespace qm::utf8
