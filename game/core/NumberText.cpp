/*
 * Formats a float or double in two steps: std::to_chars gives the shortest digits that round-trip,
 * then layout only moves the decimal point or writes an exponent, so no second rounding occurs.
 * The two public functions share this path and differ in the integer-digit limit.
 */
#include "game/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Lays out the shortest round-trip digits of `sci` (as std::to_chars writes them in scientific form).
std::string layout(const std::string& sci, int maxIntegerDigits) {
  const std::size_t ePos = sci.find('e');
  std::string digits;
  bool negative = false;
  for (std::size_t i = 0; i < ePos; ++i) {
    if (sci[i] == '-')
      negative = true;
    else if (sci[i] != '.')
      digits += sci[i];
  }
  const int exponent = std::atoi(sci.c_str() + ePos + 1);
  const int count = static_cast<int>(digits.size());
  const int scale = exponent + 1;  // digits before the decimal point
  std::string out = negative ? "-" : "";
  // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05. Taking the larger
  // of count and limit keeps a 16-digit double plain when all its digits are significant, while
  // 1e15 turns into 1E+15.
  if (scale > std::max(count, maxIntegerDigits) || scale < -3) {
    out += digits[0];
    if (count > 1) out += "." + digits.substr(1);
    const int e = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (e < 10) out += '0';
    out += std::to_string(e);
  } else if (scale <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
  } else if (scale >= count) {
    // 1200 arrives as 1.2e+03: digits "12", scale 4, so two zeros are added.
    out += digits + std::string(static_cast<std::size_t>(scale - count), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
  }
  return out;
}

template <class T>
std::string numberText(T value, int maxIntegerDigits) {
  // NaN and infinities have no exponent for layout to find, so they must return before it.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return layout(std::string(buf, res.ptr), maxIntegerDigits);
}

}  // namespace

std::string floatText(float value) { return numberText(value, 9); }

std::string doubleText(double value) { return numberText(value, 15); }
