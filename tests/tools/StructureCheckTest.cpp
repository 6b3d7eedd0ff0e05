// The structure check on small trees: each wall caught where it is broken (and only there), includes in comments
// and same-module includes let through, and a tree it cannot check reported as such.
#include "tools/structure/StructureCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace qm::structure {
namespace {

// The order matters: a module may include those listed above it, not those below. So render may
// use core and math, while math may use neither of the others.
const char* const kModules = "# lowest first\nmath\ncore\nrender\n";

// A tree of files (path -> text) with the modules file, checked.
Report checkTree(const std::map<std::string, std::string>& files, bool withModules = true) {
  // The tree lives only as long as this call; the report is complete before the folder is removed,
  // so callers work from the report alone.
  test::TempDir dir;
  if (withModules) dir.write("engine/modules.txt", kModules);
  for (const auto& [path, text] : files) dir.write(path, text);
  return check(dir.path());
}

// Reduces each violation to "file:line", such as "engine/core/Log.cpp:2", in the report's order.
// Comparing the whole list catches a missed violation as well as an extra one.
std::vector<std::string> where(const Report& r) {
  std::vector<std::string> out;
  for (const Violation& v : r.violations) out.push_back(v.file + ":" + std::to_string(v.line));
  return out;
}

// Each case lays a few changes over a clean base tree and expects exactly the listed violations.
// The base itself is the first case, so a later violation can only come from that case's changes.
TEST(StructureCheck, EachWallIsCaughtWhereItIsBroken) {
  // A clean base: math at the bottom, core on it, render on both; game code on the engine's own types.
  const std::map<std::string, std::string> base = {
      {"engine/math/Vec.h", "#pragma once\n"},
      {"engine/core/Clock.h", "#pragma once\n#include \"engine/math/Vec.h\"\n"},
      {"engine/core/Clock.cpp", "#include \"engine/core/Clock.h\"\n#include \"Clock.h\"\n#include <vector>\n"},
      {"engine/render/Gl.cpp", "#include <epoxy/gl.h>\n#include \"engine/core/Clock.h\"\n"},
      {"engine/render/Camera.h", "#pragma once\n#include \"engine/core/Clock.h\"\n"},
      {"game/Heli.cpp", "#include \"engine/render/Camera.h\"\n#include <string>\n"},
  };
  // An empty expected list means the tree must pass; its rule is then left empty, as there is no
  // violation text to search.
  struct Case {
    const char* what;
    std::map<std::string, std::string> changes;  // files added to (or replacing files of) the base
    std::vector<std::string> expected;           // file:line of each violation
    const char* rule;                            // a word of the first violation's text
  };
  const Case cases[] = {
      {"the base tree is clean (a library in an engine .cpp is the engine's business)", {}, {}, ""},
      {"engine includes game",
       {{"engine/core/Log.cpp", "#include <string>\n#include \"game/Config.h\"\n"}, {"game/Config.h", ""}},
       {"engine/core/Log.cpp:2"},
       "game"},
      {"engine reaches game through a relative path",
       {{"engine/core/Log.cpp", "#include \"../../game/Config.h\"\n"}, {"game/Config.h", ""}},
       {"engine/core/Log.cpp:1"},
       "game"},
      {"a lower module includes a higher one",
       {{"engine/core/Clock.cpp", "#include \"engine/core/Clock.h\"\n#include \"engine/render/Camera.h\"\n"}},
       {"engine/core/Clock.cpp:2"},
       "higher layer"},
      {"the bottom module includes the one above it",
       {{"engine/math/Vec.h", "#pragma once\n\n#include \"engine/core/Clock.h\"\n"}},
       {"engine/math/Vec.h:3"},
       "math may not include core"},
      {"game code includes a library header itself",
       {{"game/Heli.cpp", "#include <SDL.h>\n"}},
       {"game/Heli.cpp:1"},
       "library"},
      {"a header game code reaches through two others includes a library",
       {{"engine/core/Clock.h", "#pragma once\n#include \"engine/math/Vec.h\"\n"},
        {"engine/math/Vec.h", "#pragma once\n#include <nlohmann/json.hpp>\n"}},
       {"engine/math/Vec.h:2"},
       "game/Heli.cpp -> engine/render/Camera.h -> engine/core/Clock.h -> engine/math/Vec.h"},
      {"includes in comments do not count",
       {{"engine/core/Log.cpp", "// #include \"game/Config.h\"\n/* #include <SDL.h>\n#include \"game/Config.h\" */\n"},
        {"game/Config.h", "/* old: */ // #include <imgui.h>\n"}},
       {},
       ""},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> files = base;
    // Assignment replaces a base file of the same path or adds a new one; the rest of the base
    // stays.
    for (const auto& [path, text] : c.changes) files[path] = text;
    const Report r = checkTree(files);
    // Errors mean the check could not be made, so they are kept apart from violations and must be
    // absent even in the broken trees.
    EXPECT_TRUE(r.errors.empty()) << c.what;
    EXPECT_EQ(where(r), c.expected) << c.what << "\n" << format(r);
    // Guards the access to the first violation, which a clean tree does not have.
    if (!r.violations.empty()) {
      EXPECT_NE(r.violations[0].what.find(c.rule), std::string::npos) << c.what << "\n" << format(r);
    }
    EXPECT_EQ(r.ok(), c.expected.empty()) << c.what;
  }
}

// Pins the wording people read: the count of problems, then file, line, the include as written and
// the two modules, and the allowed order of modules.
TEST(StructureCheck, TheReportNamesTheFileTheLineAndTheInclude) {
  const Report r =
      checkTree({{"engine/core/Clock.cpp", "#include \"engine/render/Camera.h\"\n"}, {"engine/render/Camera.h", ""}});
  const std::string text = format(r);
  EXPECT_NE(text.find("1 problem"), std::string::npos) << text;
  EXPECT_NE(text.find("engine/core/Clock.cpp:1: \"engine/render/Camera.h\": module core may not include render"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("math < core < render"), std::string::npos) << "the order, as modules.txt gives it";
}

// A tree that cannot be judged must fail with an error, since an empty list of violations would
// otherwise look like a pass.
TEST(StructureCheck, ATreeItCannotCheckIsAnErrorNotAPass) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    bool withModules;
    const char* error;  // a word of the first error
  };
  const Case cases[] = {
      {"no modules.txt", {{"engine/core/Clock.h", ""}}, false, "modules.txt"},
      {"a module folder the list does not have", {{"engine/sound/Mixer.h", ""}}, true, "engine/sound/"},
      {"a source file outside every module", {{"engine/Loose.h", ""}}, true, "engine/Loose.h"},
  };
  for (const Case& c : cases) {
    const Report r = checkTree(c.files, c.withModules);
    // ASSERT rather than EXPECT, because the next line reads the first error and must not run on
    // an empty list.
    ASSERT_FALSE(r.errors.empty()) << c.what;
    EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << c.what << ": " << r.errors[0];
    EXPECT_FALSE(r.ok()) << c.what;
  }
  // A root that does not exist is one more tree that cannot be checked, and must not pass for
  // having no files to complain about.
  EXPECT_FALSE(check("/nonexistent-tree").ok());
}

TEST(StructureCheck, LibraryHeadersAreKnownByTheirInstalledNames) {
  for (const char* name : {"SDL.h", "SDL2/SDL_events.h", "epoxy/gl.h", "GL/gl.h", "btBulletDynamicsCommon.h",
                           "BulletCollision/btBulletCollisionCommon.h", "LinearMath/btVector3.h", "AL/al.h",
                           "sqlite3.h", "curl/curl.h", "imgui.h", "imgui_internal.h", "backends/imgui_impl_sdl.h",
                           "nlohmann/json.hpp", "pugixml.hpp", "stb_image.h", "httplib.h"})
    EXPECT_TRUE(isThirdPartyHeader(name)) << name;
  // Standard and system headers, and the project's own paths, must not be taken for libraries, or
  // game code could not include them.
  for (const char* name : {"vector", "cmath", "sys/wait.h", "unistd.h", "engine/core/World.h", "game/core/Config.h"})
    EXPECT_FALSE(isThirdPartyHeader(name)) << name;
}

}  // namespace
}  // namespace qm::structure
