#pragma once
// Numbers as text the way the game's platform writes them by default (log lines, numbers shown before their digits
// are localized): the shortest digits that read back to the same value, plain notation while the number has few
// enough integer digits and starts by the fourth decimal place, else "1.5E+20" / "1E-05".

#include <string>

/// Plain up to 9 integer digits: "1.5", "0", "12.25", "0.0001", "1E-05".
std::string floatText(float value);
/// Plain up to 15 integer digits.
std::string doubleText(double value);
