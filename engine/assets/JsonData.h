#pragma once
// Runtime-internal (and the content tools): the one way a data file is read as JSON, and checked reads of the
// numbers in it. Game code never includes this.
//
//   nlohmann::json doc;
//   std::string error;
//   if (!parseJsonData(text, "scenes/Menu.json", doc, error)) return fail(error);  // "scenes/Menu.json: line 3,
//                                                                                   //  column 12: ..."
//   int layer = 0;
//   std::string why;
//   if (!jsonInt(doc["layer"], layer, why, 0, 31)) return fail("/layer: " + why);
//
// A file is refused, with the line and column, for broken syntax, for a number beyond the range of a double
// anywhere in it (a note included) and for arrays and objects nested deeper than kMaxJsonDepth. A value that has
// been parsed can still be out of range for the field it fills: jsonInt and jsonFloat say so instead of converting.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm {

/// Arrays and objects inside each other, counting the outermost: the game's own files reach 13.
constexpr int kMaxJsonDepth = 64;

/// Parses a data file's text. False with "LABEL: not valid JSON: line L, column C: what" in `error` (without
/// "LABEL: " when the label is empty); `out` is then unchanged.
bool parseJsonData(std::string_view text, const std::string& label, nlohmann::json& out, std::string& error);

/// A whole number (integral, or a float without a fraction) within [lo, hi]. False with the reason in `why`
/// ("expected a whole number", "4294967297 is out of range: expected a whole number from 0 to 31").
bool jsonInt(const nlohmann::json& v, int& out, std::string& why, int lo = INT32_MIN, int hi = INT32_MAX);
/// A number that a float holds (finite, magnitude at most FLT_MAX; smaller ones round, tiny ones to 0). False with
/// the reason in `why` ("expected a number", "1e+39 is out of range for a float").
bool jsonFloat(const nlohmann::json& v, float& out, std::string& why);

}  // namespace qm
