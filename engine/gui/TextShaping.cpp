#include "engine/gui/TextShaping.h"

#include <algorithm>
#include <vector>

namespace qm::text {
namespace {

enum class Joining { None, Right, Dual, Causing, Transparent };

// Presentation form B base (isolated form) of U+0621..U+064A; 0 for letters without forms.
// Right-joining letters have two forms (isolated, final), dual-joining four (isolated, final, initial, medial).
struct ArabicLetter {
  char16_t isolated;
  Joining joining;
};

constexpr ArabicLetter kLetters[] = {
    {0xFE80, Joining::None},   // 0621 hamza
    {0xFE81, Joining::Right},  // 0622 alef with madda
    {0xFE83, Joining::Right},  // 0623 alef with hamza above
    {0xFE85, Joining::Right},  // 0624 waw with hamza
    {0xFE87, Joining::Right},  // 0625 alef with hamza below
    {0xFE89, Joining::Dual},   // 0626 yeh with hamza
    {0xFE8D, Joining::Right},  // 0627 alef
    {0xFE8F, Joining::Dual},   // 0628 beh
    {0xFE93, Joining::Right},  // 0629 teh marbuta
    {0xFE95, Joining::Dual},   // 062A teh
    {0xFE99, Joining::Dual},   // 062B theh
    {0xFE9D, Joining::Dual},   // 062C jeem
    {0xFEA1, Joining::Dual},   // 062D hah
    {0xFEA5, Joining::Dual},   // 062E khah
    {0xFEA9, Joining::Right},  // 062F dal
    {0xFEAB, Joining::Right},  // 0630 thal
    {0xFEAD, Joining::Right},  // 0631 reh
    {0xFEAF, Joining::Right},  // 0632 zain
    {0xFEB1, Joining::Dual},   // 0633 seen
    {0xFEB5, Joining::Dual},   // 0634 sheen
    {0xFEB9, Joining::Dual},   // 0635 sad
    {0xFEBD, Joining::Dual},   // 0636 dad
    {0xFEC1, Joining::Dual},   // 0637 tah
    {0xFEC5, Joining::Dual},   // 0638 zah
    {0xFEC9, Joining::Dual},   // 0639 ain
    {0xFECD, Joining::Dual},   // 063A ghain
    {0, Joining::None},        // 063B
    {0, Joining::None},        // 063C
    {0, Joining::None},        // 063D
    {0, Joining::None},        // 063E
    {0, Joining::None},        // 063F
    {0, Joining::Causing},     // 0640 tatweel
    {0xFED1, Joining::Dual},   // 0641 feh
    {0xFED5, Joining::Dual},   // 0642 qaf
    {0xFED9, Joining::Dual},   // 0643 kaf
    {0xFEDD, Joining::Dual},   // 0644 lam
    {0xFEE1, Joining::Dual},   // 0645 meem
    {0xFEE5, Joining::Dual},   // 0646 noon
    {0xFEE9, Joining::Dual},   // 0647 heh
    {0xFEED, Joining::Right},  // 0648 waw
    {0xFEEF, Joining::Right},  // 0649 alef maksura
    {0xFEF1, Joining::Dual},   // 064A yeh
};

bool isMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED); }

Joining joiningOf(char32_t c) {
  if (isMark(c)) return Joining::Transparent;
  if (c >= 0x0621 && c <= 0x064A) return kLetters[c - 0x0621].joining;
  return Joining::None;
}

bool joinsForward(Joining j) { return j == Joining::Dual || j == Joining::Causing; }
bool joinsBackward(Joining j) { return j == Joining::Dual || j == Joining::Right || j == Joining::Causing; }

// Lam followed by one of these alefs becomes one ligature glyph (isolated form; +1 is the final form).
char32_t lamAlef(char32_t alef) {
  switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
  }
}

bool isRightToLeft(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

enum class Bidi { L, R, Number, Neutral, Mark };

Bidi classOf(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Bidi::Number;
  if (isMark(c)) return Bidi::Mark;
  if (isRightToLeft(c)) return Bidi::R;
  if (c < 0x80) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter ? Bidi::L : Bidi::Neutral;
  }
  // Punctuation and spaces outside ASCII that commonly sit between words.
  if ((c >= 0x2000 && c <= 0x206F) || c == 0x00A0 || c == 0x00AB || c == 0x00BB || c == 0x060C || c == 0x061B ||
      c == 0x061F || c == 0x3000)
    return Bidi::Neutral;
  return Bidi::L;
}

char32_t mirrored(char32_t c) {
  switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    case '<': return '>';
    case '>': return '<';
    case 0x00AB: return 0x00BB;
    case 0x00BB: return 0x00AB;
    default: return c;
  }
}

}  // namespace

bool hasRightToLeft(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return isRightToLeft(c); });
}

void shapeArabic(std::u32string& text) {
  const std::size_t n = text.size();
  std::vector<Joining> joining(n);
  for (std::size_t i = 0; i < n; ++i) joining[i] = joiningOf(text[i]);

  std::u32string out;
  out.reserve(n);
  // Index of the previous non-mark character and whether it joins towards this one.
  bool previousJoinsForward = false;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = text[i];
    const Joining j = joining[i];
    if (j == Joining::Transparent) {
      out.push_back(c);
      continue;
    }
    std::size_t k = i + 1;
    while (k < n && joining[k] == Joining::Transparent) ++k;
    const bool hasNext = k < n;
    const bool joinPrev = previousJoinsForward && joinsBackward(j);

    if (c == 0x0644 && hasNext && lamAlef(text[k])) {
      // Keep the marks between lam and alef after the ligature.
      out.push_back(lamAlef(text[k]) + (joinPrev ? 1 : 0));
      for (std::size_t m = i + 1; m < k; ++m) out.push_back(text[m]);
      i = k;
      previousJoinsForward = false;  // the ligature ends with alef, which never joins forward
      continue;
    }
    const bool joinNext = hasNext && joinsForward(j) && joinsBackward(joining[k]);
    if (c >= 0x0621 && c <= 0x064A && kLetters[c - 0x0621].isolated) {
      const char32_t base = kLetters[c - 0x0621].isolated;
      int form = 0;  // isolated
      if (j == Joining::Dual)
        form = joinPrev ? (joinNext ? 3 : 1) : (joinNext ? 2 : 0);
      else if (j == Joining::Right)
        form = joinPrev ? 1 : 0;
      out.push_back(base + static_cast<char32_t>(form));
    } else {
      out.push_back(c);
    }
    previousJoinsForward = joinsForward(j);
  }
  text = std::move(out);
}

void reorderLine(std::u32string& line) {
  const std::size_t n = line.size();
  if (n == 0 || !hasRightToLeft(line)) return;
  std::vector<Bidi> cls(n);
  for (std::size_t i = 0; i < n; ++i) cls[i] = classOf(line[i]);
  // A mark takes the class of what it sits on.
  for (std::size_t i = 1; i < n; ++i)
    if (cls[i] == Bidi::Mark) cls[i] = cls[i - 1];
  for (auto& c : cls)
    if (c == Bidi::Mark) c = Bidi::R;

  // Paragraph direction from the first strong letter.
  int paragraph = 1;
  for (Bidi c : cls)
    if (c == Bidi::L || c == Bidi::R) {
      paragraph = c == Bidi::L ? 0 : 1;
      break;
    }
  // European digits after a left-to-right letter belong to it.
  Bidi lastStrong = paragraph == 0 ? Bidi::L : Bidi::R;
  std::vector<bool> numberIsLeft(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (cls[i] == Bidi::L || cls[i] == Bidi::R) lastStrong = cls[i];
    if (cls[i] == Bidi::Number && lastStrong == Bidi::L && line[i] < 0x80) numberIsLeft[i] = true;
  }
  // Direction each character counts as when neutrals are resolved: numbers count as right-to-left.
  auto direction = [&](std::size_t i) -> int {
    switch (cls[i]) {
      case Bidi::L: return 0;
      case Bidi::Number: return numberIsLeft[i] ? 0 : 1;
      case Bidi::R: return 1;
      default: return -1;
    }
  };
  // A single separator between two digits belongs to the number ("12.5", "3:20").
  for (std::size_t i = 1; i + 1 < n; ++i)
    if (cls[i] == Bidi::Neutral && cls[i - 1] == Bidi::Number && cls[i + 1] == Bidi::Number &&
        (line[i] == '.' || line[i] == ',' || line[i] == ':' || line[i] == '/')) {
      cls[i] = Bidi::Number;
      numberIsLeft[i] = numberIsLeft[i - 1];
    }
  // Levels: left-to-right text is even, right-to-left odd; numbers in right-to-left context sit at 2 so that their
  // digits keep their order.
  std::vector<int> level(n, paragraph);
  auto levelFor = [&](int dir) { return dir == paragraph ? paragraph : paragraph + 1; };
  for (std::size_t i = 0; i < n;) {
    if (direction(i) >= 0) {
      level[i] = cls[i] == Bidi::Number && !numberIsLeft[i] ? 2 : levelFor(direction(i));
      ++i;
      continue;
    }
    // Neutrals between two runs of the same direction take it, otherwise the paragraph's.
    std::size_t j = i;
    while (j < n && direction(j) < 0) ++j;
    const int before = i == 0 ? paragraph : direction(i - 1);
    const int after = j == n ? paragraph : direction(j);
    for (std::size_t k = i; k < j; ++k) level[k] = levelFor(before == after ? before : paragraph);
    i = j;
  }

  for (std::size_t i = 0; i < n; ++i)
    if (level[i] % 2 == 1) line[i] = mirrored(line[i]);

  // Reverse every run at or above each level, from the highest down to the lowest odd level.
  const int highest = *std::max_element(level.begin(), level.end());
  for (int l = highest; l >= 1; --l) {
    for (std::size_t i = 0; i < n;) {
      if (level[i] < l) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < n && level[j] >= l) ++j;
      std::reverse(line.begin() + static_cast<std::ptrdiff_t>(i), line.begin() + static_cast<std::ptrdiff_t>(j));
      std::reverse(level.begin() + static_cast<std::ptrdiff_t>(i), level.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}

}  // namespace qm::text
