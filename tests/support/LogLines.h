#pragma once
// How many of the recent log lines (the last `lines` of them) contain a text: warnings that must be written once,
// or not at all.

#include <string>

#include "engine/core/Log.h"

namespace qm::test {

inline int logLinesWith(const std::string& text, int lines = 200) {
  int n = 0;
  for (const std::string& line : log::recent(lines))
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace qm::test
