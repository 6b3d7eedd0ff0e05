/*
 * Turns skin JSON into named styles and hands them out by name. get checks the name, looks in a
 * per-path cache and otherwise calls load, which reads the file and passes its text to parse. The
 * read helpers below check one value each and throw a SkinError carrying its place in the
 * document; parse catches it and returns an error text instead. Both ways of making a skin finish
 * with ensureBaseStyles, which the fallback in style depends on.
 */
#include "engine/gui/GuiSkin.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonData.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiPaths.h"

namespace qm {
namespace {

using nlohmann::json;

// A data error with the place in the file, thrown inside the parser only and turned into the error text.
struct SkinError {
  // Slash-separated place of the value, such as "/styles/button/padding/2"; empty stands for the
  // document's root and is printed as "/".
  std::string path;
  std::string message;
};

[[noreturn]] void fail(const std::string& path, const std::string& message) { throw SkinError{path, message}; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color readColor(const json& v, const std::string& path) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    int bytes[4] = {0, 0, 0, 255};
    // Each step reads the two digits after position i: "#FF8000" is read at i = 0, 2 and 4 and
    // gives 255, 128, 0, with alpha left at 255. The nine-character form takes one more step, at i
    // = 6, for alpha.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) fail(path, "expected hexadecimal digits in \"" + s + "\"");
      bytes[i / 2] = hi * 16 + lo;
    }
    return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // An array of three leaves alpha at this initial 1.
    float c[4] = {0, 0, 0, 1};
    std::string why;
    for (std::size_t i = 0; i < v.size(); ++i)
      if (!jsonFloat(v[i], c[i], why)) fail(path + "/" + std::to_string(i), "expected a number in 0..1");
    return {c[0], c[1], c[2], c[3]};
  }
  fail(path, "expected a colour \"#RRGGBB[AA]\" or [r, g, b(, a)]");
}

// Both bounds are inclusive, and a value outside them is an error, not clamped.
float readNumber(const json& v, const std::string& path, float lo, float hi) {
  float f = 0.0f;
  std::string why;
  if (!jsonFloat(v, f, why)) fail(path, why);
  if (f < lo || f > hi) fail(path, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return f;
}

bool readBool(const json& v, const std::string& path) {
  if (!v.is_boolean()) fail(path, "expected true or false");
  return v.get<bool>();
}

std::string readString(const json& v, const std::string& path) {
  if (!v.is_string()) fail(path, "expected a string");
  return v.get<std::string>();
}

GuiOffset readOffset(const json& v, const std::string& path) {
  if (!v.is_array() || v.size() != 4) fail(path, "expected [left, right, top, bottom]");
  float f[4];
  // The index goes into the error path, so a bad top margin is reported at ".../2".
  for (std::size_t i = 0; i < 4; ++i) f[i] = readNumber(v[i], path + "/" + std::to_string(i), 0.0f, 10000.0f);
  return {f[0], f[1], f[2], f[3]};
}

TextAnchor readAnchor(const json& v, const std::string& path) {
  // The order must match TextAnchor, because the index found is cast to it: "MiddleCenter" is at
  // index 4, the enum's fifth value.
  static const char* const kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                       "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  const std::string s = readString(v, path);
  for (int i = 0; i < 9; ++i)
    if (s == kNames[i]) return static_cast<TextAnchor>(i);
  fail(path,
       "expected an alignment such as \"UpperLeft\" or \"MiddleCenter\" (Upper|Middle|Lower + Left|Center|Right)");
}

// Reads the keys of a state; `allowed` tells whether a key was one of them.
bool readStateKey(const std::string& key, const json& v, const std::string& path, GuiStyleState& state) {
  // Only the field named by the key changes, so a state object that lists some keys keeps the
  // values it started with for the others. A false return lets each caller word its own
  // unknown-key error.
  if (key == "textColor")
    state.textColor = readColor(v, path);
  else if (key == "background")
    state.background = readColor(v, path);
  else if (key == "backgroundTexture")
    state.backgroundTexture = readString(v, path);
  else if (key == "outline")
    state.outline = readColor(v, path);
  else
    return false;
  return true;
}

void readState(const json& v, const std::string& path, GuiStyleState& state) {
  if (!v.is_object()) fail(path, "expected an object with textColor, background, backgroundTexture or outline");
  for (const auto& [key, value] : v.items())
    if (!readStateKey(key, value, path + "/" + key, state)) fail(path + "/" + key, "unknown state key '" + key + "'");
}

GuiStyle readStyle(const std::string& name, const json& v, const std::string& path,
                   const std::map<std::string, GuiStyle, std::less<>>& defined) {
  if (!v.is_object()) fail(path, "expected a style object");
  GuiStyle s;
  if (auto it = v.find("extends"); it != v.end()) {
    const std::string base = readString(*it, path + "/extends");
    auto b = defined.find(base);
    if (b == defined.end()) fail(path + "/extends", "no style '" + base + "' defined before this one");
    // This is a full copy, so changing the base style at run time does not reach the styles that
    // extend it.
    s = b->second;
  }
  // Set after the copy, which brought the base style's name along.
  s.name = name;
  // The flat state keys set the normal state; whenever normal is set, hover and active start from it.
  bool flatState = false;
  for (const auto& [key, value] : v.items()) {
    const std::string p = path + "/" + key;
    // The state objects are left for after the loop: hover and active must be applied on top of a
    // finished normal state, whatever order the keys come in.
    if (key == "extends" || key == "normal" || key == "hover" || key == "active" || key == "comment") continue;
    if (key == "fontSize")
      s.fontSize = static_cast<int>(readNumber(value, p, 0, 512));
    else if (key == "fontFamily")
      s.fontFamily = static_cast<int>(readNumber(value, p, -1, 64));
    else if (key == "bold")
      s.bold = readBool(value, p);
    else if (key == "alignment")
      s.alignment = readAnchor(value, p);
    else if (key == "wordWrap")
      s.wordWrap = readBool(value, p);
    else if (key == "clipping") {
      const std::string c = readString(value, p);
      if (c == "overflow")
        s.clipping = TextClipping::Overflow;
      else if (c == "clip")
        s.clipping = TextClipping::Clip;
      else
        fail(p, "expected \"overflow\" or \"clip\"");
    } else if (key == "padding")
      s.padding = readOffset(value, p);
    else if (key == "border")
      s.border = readOffset(value, p);
    else if (key == "rounding")
      s.rounding = readNumber(value, p, 0, 1000);
    else if (key == "outlineWidth")
      s.outlineWidth = readNumber(value, p, 0, 100);
    else if (readStateKey(key, value, p, s.normal))
      flatState = true;
    else
      fail(p, "unknown style key '" + key + "'");
  }
  if (auto it = v.find("normal"); it != v.end()) readState(*it, path + "/normal", s.normal);
  // This replaces inherited hover and active states completely. A style that extends one with a
  // red hover background and sets just "textColor" loses the red; one that sets only "fontSize"
  // keeps it. The hover and active objects are read afterwards so that their keys win over this
  // copy.
  if (flatState || v.contains("normal")) s.hover = s.active = s.normal;
  if (auto it = v.find("hover"); it != v.end()) readState(*it, path + "/hover", s.hover);
  if (auto it = v.find("active"); it != v.end()) readState(*it, path + "/active", s.active);
  return s;
}

// Gives white text in each state; only "button" and "box" also get a filled background, padding
// and centred text.
GuiStyle plainStyle(const std::string& name) {
  GuiStyle s;
  s.name = name;
  s.normal.textColor = s.hover.textColor = s.active.textColor = Color::white();
  if (name == "button" || name == "box") {
    s.alignment = TextAnchor::MiddleCenter;
    s.padding = {6, 6, 4, 4};
    s.rounding = 6;
    s.normal.background = Color(0.15f, 0.35f, 0.75f, 0.9f);
    s.hover.background = Color(0.25f, 0.45f, 0.85f, 0.9f);
    s.active.background = Color(0.1f, 0.25f, 0.6f, 0.9f);
    // A box looks the same in all three states, so it does not react to the pointer.
    if (name == "box") s.hover.background = s.active.background = s.normal.background = Color(0, 0, 0, 0.55f);
  }
  return s;
}

}  // namespace

// Fills in only the base styles that are absent, so those read from a file are kept. style relies
// on "label" being there for its fallback.
void GuiSkin::ensureBaseStyles() {
  for (const char* base : {"label", "button", "box"})
    if (!styles_.count(base)) styles_.emplace(base, plainStyle(base));
}

std::unique_ptr<GuiSkin> GuiSkin::builtIn() {
  std::unique_ptr<GuiSkin> skin(new GuiSkin());
  skin->name_ = "builtin";
  skin->ensureBaseStyles();
  return skin;
}

std::unique_ptr<GuiSkin> GuiSkin::parse(std::string_view text, const std::string& file, std::string& error) {
  json root;
  if (!parseJsonData(text, file, root, error)) return nullptr;
  // The skin is filled here and returned only when the whole document was read; an error on the
  // way drops it, so callers never get a partly read skin.
  std::unique_ptr<GuiSkin> skin(new GuiSkin());
  try {
    if (!root.is_object()) fail("", "expected an object with \"styles\"");
    for (const auto& [key, value] : root.items()) {
      if (key == "comment" || key == "styles") continue;
      if (key == "defaultFontSize")
        skin->defaultFontSize_ = static_cast<int>(readNumber(value, "/defaultFontSize", 1, 512));
      else
        fail("/" + key, "unknown skin key '" + key + "'");
    }
    auto styles = root.find("styles");
    if (styles == root.end() || !styles->is_object()) fail("/styles", "expected an object of named styles");
    // Styles are read in file order, so that "extends" may name any style above.
    for (const auto& [name, value] : styles->items()) {
      if (name.empty()) fail("/styles", "a style needs a name");
      // The right side is evaluated before the map entry is created, so a style that names itself
      // in "extends" is not found and gives an error.
      skin->styles_[name] = readStyle(name, value, "/styles/" + name, skin->styles_);
    }
  } catch (const SkinError& e) {
    // Reads as file, place, then what was expected, for example "MainGui.json: /styles/box/bold:
    // expected true or false".
    error = file + ": " + (e.path.empty() ? "/" : e.path) + ": " + e.message;
    return nullptr;
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
    return nullptr;
  }
  skin->ensureBaseStyles();
  return skin;
}

std::unique_ptr<GuiSkin> GuiSkin::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto skin = parse(buffer.str(), path, error);
  if (skin) {
    const auto slash = path.find_last_of('/');
    // The skin is named after its file: "data/gui/MainGui.json" gives "MainGui". The size check
    // leaves a file called just ".json" with its full name instead of an empty one.
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.size() > 5 && base.ends_with(".json")) base.resize(base.size() - 5);
    skin->name_ = base;
  }
  return skin;
}

GuiSkin* GuiSkin::get(const std::string& name) {
  // Kept per file, so that a changed data folder reads its own skin.
  static std::map<std::string, std::unique_ptr<GuiSkin>> cache;
  // The name becomes part of a file path, so empty names, names containing ".." and names starting
  // with a slash are refused before the path is built. A slash further in is accepted and selects
  // a subfolder of "gui".
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
    log::error("gui skin '" + name + "' is not a skin name");
    return nullptr;
  }
  const std::string path = gui::dataPath("gui/" + name + ".json");
  auto it = cache.find(path);
  if (it != cache.end()) return it->second.get();
  std::string error;
  auto skin = load(path, error);
  if (!skin) {
    // Failures are not cached: the next call with this name tries the file again and reports again
    // if it still fails.
    reportDataError("gui skin '" + name + "': " + error);
    return nullptr;
  }
  // Taken before the move empties the local pointer. The cache owns the skin and never erases an
  // entry, so callers may hold the pointer but must not delete it.
  GuiSkin* raw = skin.get();
  cache[path] = std::move(skin);
  return raw;
}

GuiStyle* GuiSkin::find(std::string_view name) {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

GuiStyle& GuiSkin::style(std::string_view name) {
  if (GuiStyle* s = find(name)) return *s;
  // The list of names already reported keeps an element drawn every frame with an unknown style
  // from logging every frame.
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
    reportedMissing_.emplace_back(name);
    log::error("gui skin '" + name_ + "' has no style '" + std::string(name) + "'; drawing with \"label\"");
  }
  // The caller gets the real "label" style, not a copy, so changing a field through this reference
  // changes every element drawn with "label".
  return styles_.at("label");
}

std::vector<std::string> GuiSkin::styleNames() const {
  std::vector<std::string> names;
  // The map is ordered by key, so the names come out sorted, not in the order of the file.
  for (const auto& [n, s] : styles_) names.push_back(n);
  return names;
}

}  // namespace qm
