/*
 * Converts between keys and their text names, using one table indexed by the key's numeric value.
 * keyFromName searches the table without regard to case and then tries a short list of aliases,
 * while keyName indexes it directly. Names therefore survive a round trip in the table's spelling,
 * and an alias comes back as the full name. Key::None doubles as the answer for an unknown name,
 * which the script parser relies on to reject bad key lines.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace qm {
namespace {

// The position of a name is the value of its key, so the order must follow the Key enum: "A" is
// entry 1, "0" is entry 27 and "Space" is entry 37. A key added to the enum needs its name at the
// same position here. With too few names the array still compiles, but the last entries are null
// pointers, which the comparison in keyFromName can't take.
constexpr std::array<const char*, static_cast<std::size_t>(Key::Count)> kNames = {"None",        "A",
                                                                                  "B",           "C",
                                                                                  "D",           "E",
                                                                                  "F",           "G",
                                                                                  "H",           "I",
                                                                                  "J",           "K",
                                                                                  "L",           "M",
                                                                                  "N",           "O",
                                                                                  "P",           "Q",
                                                                                  "R",           "S",
                                                                                  "T",           "U",
                                                                                  "V",           "W",
                                                                                  "X",           "Y",
                                                                                  "Z",           "0",
                                                                                  "1",           "2",
                                                                                  "3",           "4",
                                                                                  "5",           "6",
                                                                                  "7",           "8",
                                                                                  "9",           "Space",
                                                                                  "Return",      "Escape",
                                                                                  "Backspace",   "Tab",
                                                                                  "LeftShift",   "RightShift",
                                                                                  "LeftControl", "RightControl",
                                                                                  "LeftAlt",     "RightAlt",
                                                                                  "UpArrow",     "DownArrow",
                                                                                  "LeftArrow",   "RightArrow",
                                                                                  "F1",          "F2",
                                                                                  "F3",          "F4",
                                                                                  "F5",          "F6",
                                                                                  "F7",          "F8",
                                                                                  "F9",          "F10",
                                                                                  "F11",         "F12"};

// Whole names must match, so "Left" does not match "LeftShift" and can serve as an alias for the
// arrow key.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts to unsigned char matter: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// Starts at entry 1 because entry 0 is the "not found" result anyway; the text "None" falls
// through to the same return.
Key keyFromName(std::string_view name) {
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (sameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
  // A few common spellings.
  if (sameIgnoringCase(name, "Enter")) return Key::Return;
  if (sameIgnoringCase(name, "Up")) return Key::UpArrow;
  if (sameIgnoringCase(name, "Down")) return Key::DownArrow;
  if (sameIgnoringCase(name, "Left")) return Key::LeftArrow;
  if (sameIgnoringCase(name, "Right")) return Key::RightArrow;
  // The bare name means the left key. Control and Alt have no such alias, so a script must write
  // "LeftControl" or "RightAlt" in full.
  if (sameIgnoringCase(name, "Shift")) return Key::LeftShift;
  if (sameIgnoringCase(name, "Esc")) return Key::Escape;
  return Key::None;
}

// A value outside the table, such as Key::Count, gives "None" rather than reading past the end.
std::string keyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace qm
