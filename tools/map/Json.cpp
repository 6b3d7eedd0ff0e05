/*
 * Reads values out of a JSON object under strict checks and writes JSON back as indented text. The
 * typed readers fetch their value through at(), which throws when the key is missing, then check
 * its type and throw a DataError naming the path of the bad value. Nothing is coerced or skipped,
 * so a reader that returns has a value of the promised shape. Writing is separate: formatJson
 * walks a value with the recursive format(), and cm() rounds the numbers that vec3 and rgba put
 * into it.
 */
#include "tools/map/Json.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/JsonData.h"

namespace mapgen {

// Keeps a reference to j, not a copy, so the parsed document must outlive the Node. Rejecting
// anything but an object here lets the other methods look up keys without checking again.
Node::Node(const json& j, std::string path) : j_(j), path_(std::move(path)) {
  if (!j_.is_object()) fail("expected an object");
}

const json& Node::at(const std::string& key) const {
  if (!j_.contains(key)) fail("missing \"" + key + "\"");
  return j_.at(key);
}

double Node::number(const std::string& key) const {
  const json& v = at(key);
  if (!v.is_number()) failAt(key, "expected a number");
  return v.get<double>();
}

double Node::positive(const std::string& key) const {
  const double v = number(key);
  // Written as a negated comparison so that NaN fails as well as zero and negative values.
  if (!(v > 0.0)) failAt(key, "expected a number above 0");
  return v;
}

int Node::integer(const std::string& key) const {
  const json& v = at(key);
  int out = 0;
  std::string why;
  // Tests how the number is stored, so 3.0 is refused although its value is whole. What jsonInt
  // then refuses is reported with its own reason.
  if (!v.is_number_integer()) failAt(key, "expected a whole number");
  if (!qm::jsonInt(v, out, why)) failAt(key, why);
  return out;
}

std::string Node::text(const std::string& key) const {
  const json& v = at(key);
  if (!v.is_string()) failAt(key, "expected a text");
  return v.get<std::string>();
}

// The fallback covers only an absent key; a present value of another type, such as 1 or "true",
// still fails.
bool Node::flag(const std::string& key, bool fallback) const {
  if (!has(key)) return fallback;
  const json& v = at(key);
  if (!v.is_boolean()) failAt(key, "expected true or false");
  return v.get<bool>();
}

std::vector<double> Node::numbers(const std::string& key, std::size_t count) const {
  const json& v = at(key);
  // The length must match exactly, so callers may index the result up to count - 1 without
  // checking.
  if (!v.is_array() || v.size() != count) failAt(key, "expected " + std::to_string(count) + " numbers");
  std::vector<double> out;
  for (const json& e : v) {
    if (!e.is_number()) failAt(key, "expected " + std::to_string(count) + " numbers");
    out.push_back(e.get<double>());
  }
  return out;
}

std::vector<std::string> Node::texts(const std::string& key) const {
  const json& v = at(key);
  if (!v.is_array() || v.empty()) failAt(key, "expected a list of texts");
  std::vector<std::string> out;
  for (const json& e : v) {
    if (!e.is_string()) failAt(key, "expected a list of texts");
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<std::vector<double>> Node::colors(const std::string& key) const {
  const json& v = at(key);
  if (!v.is_array() || v.empty()) failAt(key, "expected a list of [r, g, b] colours");
  std::vector<std::vector<double>> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const json& e = v[i];
    bool ok = e.is_array() && e.size() == 3;
    // The loop stops at the first bad component because ok is part of its condition, and it never
    // indexes an element that isn't a list of three.
    for (std::size_t k = 0; ok && k < 3; ++k)
      ok = e[k].is_number() && e[k].get<double>() >= 0.0 && e[k].get<double>() <= 1.0;
    if (!ok) failAt(key + "/" + std::to_string(i), "expected [r, g, b] with components 0..1");
    out.push_back({e[0].get<double>(), e[1].get<double>(), e[2].get<double>()});
  }
  return out;
}

std::vector<std::pair<double, double>> Node::pairList(const std::string& key) const {
  const json& v = at(key);
  // Unlike texts() and colors(), an empty list is accepted here and gives an empty result.
  if (!v.is_array()) failAt(key, "expected a list of [x, z] points");
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const json& e = v[i];
    if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number())
      failAt(key + "/" + std::to_string(i), "expected [x, z]");
    out.emplace_back(e[0].get<double>(), e[1].get<double>());
  }
  return out;
}

std::vector<std::pair<std::string, double>> Node::weights(const std::string& key) const {
  const json& v = at(key);
  if (!v.is_object() || v.empty()) failAt(key, "expected {\"name\": weight, ...}");
  std::vector<std::pair<std::string, double>> out;
  // nlohmann::json iterates its keys sorted by name, so the pairs come out in that order. Code
  // that picks by index depends on it.
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!it.value().is_number() || !(it.value().get<double>() > 0.0))
      failAt(key + "/" + it.key(), "expected a weight above 0");
    out.emplace_back(it.key(), it.value().get<double>());
  }
  return out;
}

// Checks this object's own keys only; nested objects need their own call. The rfind at position 0
// is a prefix test for "//".
void Node::only(std::initializer_list<const char*> known) const {
  for (auto it = j_.begin(); it != j_.end(); ++it) {
    const std::string& k = it.key();
    if (k == "comment" || k.rfind("//", 0) == 0) continue;
    if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; })) failAt(k, "unknown key");
  }
}

// For example 1.236 becomes 1.24, while -0.004 rounds to -0.0, which compares equal to 0.0 and is
// returned as plain 0.0.
double cm(double v) {
  const double r = std::round(v * 100.0) / 100.0;
  return r == 0.0 ? 0.0 : r;  // no "-0.0" in the output
}
Out vec3(double x, double y, double z) { return Out::array({cm(x), cm(y), cm(z)}); }
// Reads three components unchecked, which the lists from Node::colors() always have.
Out rgba(const std::vector<double>& c) { return Out::array({cm(c[0]), cm(c[1]), cm(c[2]), 1.0}); }

namespace {

void format(const Out& v, int depth, std::string& out) {
  const std::string pad(static_cast<std::size_t>(depth + 1) * 2, ' ');
  const std::string close(static_cast<std::size_t>(depth) * 2, ' ');
  // Anything short goes on one line: a tree or a house is one line of the world file.
  if (v.is_structured()) {
    const std::string flat = v.dump(-1);
    const bool hasChildren = v.is_object() && v.contains("children");
    // The limit is tested before the spaces after commas and colons are added, so a finished line
    // can run somewhat past 150 characters. An object with "children" is broken up however short
    // it is.
    if (!hasChildren && flat.size() + pad.size() <= 150) {
      std::string spaced;
      spaced.reserve(flat.size() + flat.size() / 4);
      bool inString = false;
      for (std::size_t i = 0; i < flat.size(); ++i) {
        const char c = flat[i];
        spaced += c;
        if (c == '"' && (i == 0 || flat[i - 1] != '\\')) inString = !inString;
        if (!inString && (c == ',' || c == ':')) spaced += ' ';
      }
      out += spaced;
      return;
    }
  }
  if (v.is_object()) {
    out += "{\n";
    std::size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
      // Dumping the key as a JSON value of its own gives it quotes and escapes.
      out += pad + Out(it.key()).dump() + ": ";
      format(it.value(), depth + 1, out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += close + "}";
  } else if (v.is_array()) {
    out += "[\n";
    for (std::size_t i = 0; i < v.size(); ++i) {
      out += pad;
      format(v[i], depth + 1, out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += close + "]";
  } else {
    out += v.dump();
  }
}

}  // namespace

std::string formatJson(const Out& v) {
  std::string out;
  format(v, 0, out);
  return out + "\n";
}

}  // namespace mapgen
