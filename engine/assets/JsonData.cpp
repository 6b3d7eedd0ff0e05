#include "engine/assets/JsonData.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

namespace qm {
namespace {

using nlohmann::json;

std::string place(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Where the first bracket past the depth limit opens, if any. Loaders walk a document recursively, so the depth is
// refused before the tree is built rather than left to run the stack out.
std::optional<std::size_t> tooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// Builds the document as the library's own reader does, but keeps where and why the text was refused instead of
// throwing: a number beyond the range of a double is refused by the library as an exception of another kind than
// a syntax error, which is how it once slipped past the loaders.
class Reader : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit Reader(json& out) : json_sax_dom_parser(out, false) {}

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    position_ = position >= token.size() ? position - token.size() : 0;
    token_ = token;
    what_ = ex.what();
    return json_sax_dom_parser::parse_error(position, token, ex);
  }

  std::string problem(std::string_view text) const {
    if (what_.find("number overflow") != std::string::npos)
      return place(text, position_) + ": the number " + token_ + " is out of range (at most about 1.8e+308 either way)";
    // The library's message repeats its own idea of the place; keep only the reason.
    std::string reason = what_;
    if (const std::size_t colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    return place(text, position_) + ": " + reason;
  }

 private:
  std::size_t position_ = 0;
  std::string token_;
  std::string what_;
};

std::string wholeNumber(int lo, int hi) {
  if (lo == INT32_MIN && hi == INT32_MAX) return "expected a whole number";
  return "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

}  // namespace

bool parseJsonData(std::string_view text, const std::string& label, json& out, std::string& error) {
  const std::string prefix = label.empty() ? "" : label + ": ";
  if (const auto at = tooDeepAt(text)) {
    error = prefix + place(text, *at) + ": arrays and objects are nested deeper than " + std::to_string(kMaxJsonDepth) +
            " levels";
    return false;
  }
  json doc;
  Reader reader(doc);
  if (!json::sax_parse(text, &reader) || reader.is_errored()) {
    error = prefix + "not valid JSON: " + reader.problem(text);
    return false;
  }
  out = std::move(doc);
  return true;
}

bool jsonInt(const json& v, int& out, std::string& why, int lo, int hi) {
  bool inRange = false;
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    inRange = hi >= 0 && u <= static_cast<std::uint64_t>(hi) && static_cast<std::int64_t>(u) >= lo;
    if (inRange) out = static_cast<int>(u);
  } else if (v.is_number_integer()) {
    const std::int64_t i = v.get<std::int64_t>();
    inRange = i >= lo && i <= hi;
    if (inRange) out = static_cast<int>(i);
  } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) {
    const double d = v.get<double>();
    inRange = d >= lo && d <= hi;
    if (inRange) out = static_cast<int>(d);
  } else {
    why = wholeNumber(lo, hi);
    return false;
  }
  if (!inRange) why = v.dump() + " is out of range: " + wholeNumber(lo, hi);
  return inRange;
}

bool jsonFloat(const json& v, float& out, std::string& why) {
  if (!v.is_number()) {
    why = "expected a number";
    return false;
  }
  const double d = v.get<double>();
  if (!(std::fabs(d) <= static_cast<double>(FLT_MAX))) {
    why = v.dump() + " is out of range for a float (at most 3.4e+38 either way)";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

}  // namespace qm
