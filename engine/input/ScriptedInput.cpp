/*
 * Turns script text into a time-sorted list of events, checking each line as it goes. A line is
 * cut at its comment, split into words, and its arguments are tested against the form its verb
 * expects. The checks matter beyond good messages: InputSystem::play indexes the arguments by
 * position and converts them without testing again.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/input/Key.h"

namespace qm {
namespace {

// Splits on spaces, keeping "quoted words" together.
bool splitWords(const std::string& line, std::vector<std::string>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    // A quote counts only at the start of a word. The quotes are dropped, so "Main Camera" becomes
    // one word of eleven characters, and "" gives an empty word.
    if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return false;
      out.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The whole word must be consumed, so "1.5x" fails. Infinity and NaN fail too; NaN would
  // otherwise release an axis in setAxisOverride.
  return end == s.c_str() + s.size() && std::isfinite(v);
}

}  // namespace

bool parseInputScript(const std::string& text, const std::string& fileLabel, std::vector<ScriptedEvent>& out,
                      std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  std::vector<ScriptedEvent> events;
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so messages and e.line match the text.
    ++lineNo;
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::vector<std::string> w;
    auto bad = [&](const std::string& what) {
      error = fileLabel + ":" + std::to_string(lineNo) + ": " + what;
      return false;
    };
    if (!splitWords(line, w)) return bad("unclosed quote");
    if (w.empty()) continue;
    if (w.size() < 2) return bad("expected TIME VERB ARGS");
    if (!isNumber(w[0]) || std::strtod(w[0].c_str(), nullptr) < 0.0) return bad("'" + w[0] + "' is not a time");
    ScriptedEvent e;
    e.time = std::strtod(w[0].c_str(), nullptr);
    e.verb = w[1];
    e.args.assign(w.begin() + 2, w.end());
    e.line = lineNo;
    const auto& a = e.args;
    const std::string& v = e.verb;
    // Tests `count` arguments starting at `from`, and a missing one fails: numbers(2, 2) checks
    // a[2] and a[3], the X and Y of a touch.
    auto numbers = [&](std::size_t from, std::size_t count) {
      for (std::size_t i = from; i < from + count; ++i)
        if (i >= a.size() || !isNumber(a[i])) return false;
      return true;
    };
    if (v == "key") {
      if (a.size() != 2 || (a[1] != "down" && a[1] != "up")) return bad("expected: key NAME down|up");
      // Key::None means no match, so the name "None" is refused as well.
      if (keyFromName(a[0]) == Key::None) return bad("unknown key '" + a[0] + "'");
    } else if (v == "axis") {
      if (a.size() != 2 || (a[1] != "release" && !numbers(1, 1))) return bad("expected: axis NAME VALUE|release");
    } else if (v == "button") {
      if (a.size() != 2 || (a[1] != "down" && a[1] != "up")) return bad("expected: button NAME down|up");
    } else if (v == "touch") {
      if (a.size() != 4 || !numbers(0, 1) || (a[1] != "down" && a[1] != "move" && a[1] != "up") || !numbers(2, 2))
        return bad("expected: touch ID down|move|up X Y");
    } else if (v == "tap") {
      if (a.size() != 2 || !numbers(0, 2)) return bad("expected: tap X Y");
    } else if (v == "tilt") {
      if (a.size() != 3 || !numbers(0, 3)) return bad("expected: tilt X Y Z");
    } else if (v == "back") {
      if (!a.empty()) return bad("expected: back");
    } else if (v == "send") {
      if (a.size() < 2 || a.size() > 3) return bad("expected: send OBJECT OPERATION [ARG]");
    } else if (v == "click") {
      if (a.size() != 1) return bad("expected: click OBJECT");
    } else {
      return bad("unknown verb '" + v + "'");
    }
    events.push_back(std::move(e));
  }
  // Lines may be written in any order. The sort is stable so that events with equal times play in
  // script order, such as a key down followed by its up.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptedEvent& x, const ScriptedEvent& y) { return x.time < y.time; });
  // Assigned only after every line has passed; on failure `out` keeps its previous content.
  out = std::move(events);
  return true;
}

}  // namespace qm
