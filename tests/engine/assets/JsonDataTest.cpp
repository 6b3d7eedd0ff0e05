// Reading data files as JSON: where and why a text is refused, and the range checks of the numbers read from it.
#include "engine/assets/JsonData.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using nlohmann::json;

std::string nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonDataTest, RefusedTextsNameTheFileAndThePlace) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // the whole error
  };
  const Case cases[] = {
      // A number past the range of a double, even in a note, on the second line.
      {"huge number in a note", "{\"a\": 1,\n \"//\": 1e400}",
       "maps/A.json: not valid JSON: line 2, column 8: the number 1e400 is out of range (at most about 1.8e+308 "
       "either way)"},
      {"huge negative number", "[0, -1e999]",
       "maps/A.json: not valid JSON: line 1, column 5: the number -1e999 is out of range (at most about 1.8e+308 "
       "either way)"},
      // The place is that of the offending token, the reason the library's.
      {"syntax error", "{\"a\": 1,\n  \"b\" 2}",
       "maps/A.json: not valid JSON: line 2, column 7: syntax error while parsing object separator - unexpected "
       "number literal; expected ':'"},
      {"empty text", "",
       "maps/A.json: not valid JSON: line 1, column 1: syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal"},
      // One level past the limit: the place is the first bracket too many.
      {"too deep", "\n  " + nested(kMaxJsonDepth + 1),
       "maps/A.json: line 2, column 67: arrays and objects are nested deeper than 64 levels"},
      {"far too deep", nested(20000),
       "maps/A.json: line 1, column 65: arrays and objects are nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json out = json::array({"kept"});
    std::string error;
    EXPECT_FALSE(parseJsonData(c.text, "maps/A.json", out, error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(out, json::array({"kept"})) << "the output is left as it was";
  }
}

TEST(JsonDataTest, AcceptedTextsReadAsTheLibraryReadsThem) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"at the depth limit", nested(kMaxJsonDepth)},
      // Brackets inside strings are text, escaped quotes included.
      {"brackets in strings", "{\"note\": \"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}"},
      // Tiny numbers round to zero rather than fail.
      {"tiny number", "[1e-400, 2.5e-310]"},
      {"the largest doubles", "[1.7976931348623157e308, -1.7976931348623157e308]"},
      {"integers past 64 bits", "[18446744073709551616, -9223372036854775809]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json out;
    std::string error;
    ASSERT_TRUE(parseJsonData(c.text, "x.json", out, error)) << error;
    EXPECT_EQ(out, json::parse(c.text));
  }
}

TEST(JsonDataTest, NumbersOutsideTheirFieldsRangeAreRefusedNotConverted) {
  struct IntCase {
    const char* text;
    int lo, hi;
    bool ok;
    int value;
    const char* why;  // part of the reason when refused
  };
  const IntCase ints[] = {
      {"31", 0, 31, true, 31, ""},  // the top of the range
      {"32", 0, 31, false, 0, "32 is out of range: expected a whole number from 0 to 31"},
      {"-1", 0, 31, false, 0, "-1 is out of range"},                                         // below it
      {"4294967297", 0, 31, false, 0, "4294967297 is out of range"},                         // 2^32 + 1: truncates to 1
      {"1e10", INT32_MIN, INT32_MAX, false, 0, "is out of range: expected a whole number"},  // a float past int
      {"-2147483648", INT32_MIN, INT32_MAX, true, INT32_MIN, ""},                            // the smallest int
      {"2147483648", INT32_MIN, INT32_MAX, false, 0, "out of range"},                        // one past the largest
      {"4.0", INT32_MIN, INT32_MAX, true, 4, ""},  // a float without a fraction
      {"4.5", INT32_MIN, INT32_MAX, false, 0, "expected a whole number"},
      {"\"3\"", INT32_MIN, INT32_MAX, false, 0, "expected a whole number"},
      {"18446744073709551615", INT32_MIN, INT32_MAX, false, 0, "out of range"},  // the largest unsigned
  };
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.text);
    int out = -7;
    std::string why;
    EXPECT_EQ(jsonInt(json::parse(c.text), out, why, c.lo, c.hi), c.ok);
    EXPECT_EQ(out, c.ok ? c.value : -7) << "a refused value is not written";
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }

  struct FloatCase {
    const char* text;
    bool ok;
    float value;
  };
  const FloatCase floats[] = {
      {"1e39", false, 0.0f},                              // an infinite position
      {"-1e39", false, 0.0f}, {"3.4e38", true, 3.4e38f},  // within the range of a float
      {"1e-50", true, 0.0f},                              // too small for a float: zero
      {"12", true, 12.0f},                                // integers are numbers
      {"true", false, 0.0f},
  };
  for (const FloatCase& c : floats) {
    SCOPED_TRACE(c.text);
    float out = -7.0f;
    std::string why;
    EXPECT_EQ(jsonFloat(json::parse(c.text), out, why), c.ok);
    EXPECT_EQ(out, c.ok ? c.value : -7.0f);
    EXPECT_EQ(why.empty(), c.ok) << why;
  }
}

}  // namespace
}  // namespace qm
