// The project file: values that would stop the game (a physics step that never advances the clock, infinite
// gravity, a layer that wraps round) are refused with the file and the place.
#include "engine/assets/ProjectSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace qm {
namespace {

TEST(ProjectSettingsTest, ValuesOutsideTheirRangeAreRefusedWithThePlace) {
  struct Case {
    const char* what;
    std::string text;
    const char* expected;  // the error after the file's path, or "" when the file is accepted
  };
  const Case cases[] = {
      {"the game's step", R"({"fixedTimestep": 0.02})", ""},
      {"the shortest step", R"({"fixedTimestep": 0.001})", ""},
      {"the longest step", R"({"fixedTimestep": 0.1})", ""},
      // 1e-30 s does not move a clock of seconds on: the fixed loop would never end.
      {"a step too short", R"({"fixedTimestep": 1e-30})", ": /fixedTimestep: expected seconds from 0.001 to 0.1"},
      {"a step too long", R"({"fixedTimestep": 5})", ": /fixedTimestep: expected seconds from 0.001 to 0.1"},
      {"gravity past a float", R"({"gravity": [0, -1e39, 0]})", ": /gravity/1: expected m/s² from -1000 to 1000"},
      {"gravity past sense", R"({"gravity": [0, -2000, 0]})", ": /gravity/1: expected m/s² from -1000 to 1000"},
      // 2^32 + 8 would truncate to layer 8.
      {"a layer past 32 bits", R"({"ignoreCollisions": [[8, 4294967304]]})", ": /ignoreCollisions/0/1: unknown layer"},
      {"a huge number in a note", R"({"//": 1e400})",
       ": not valid JSON: line 1, column 8: the number 1e400 is out of range (at most about 1.8e+308 either way)"},
      {"nested past the limit", "{\"//\": " + std::string(70, '[') + std::string(70, ']') + "}",
       ": line 1, column 71: arrays and objects are nested deeper than 64 levels"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.write("project.json", c.text);
    ProjectSettings s;
    s.fixedTimestep = 0.5f;
    std::string error;
    const bool ok = ProjectSettings::load(path, s, error);
    EXPECT_EQ(ok, std::string(c.expected).empty()) << error;
    if (!ok) {
      EXPECT_EQ(error, path + c.expected);
      EXPECT_EQ(s.fixedTimestep, 0.5f) << "the settings are left as they were";
    }
  }
}

}  // namespace
}  // namespace qm
