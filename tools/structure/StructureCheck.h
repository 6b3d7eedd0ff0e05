#pragma once
// The source tree's walls, checked from the #include lines of its files:
//   - nothing under engine/ includes a game/ header;
//   - no file under game/, nor any header it reaches through quoted includes (followed transitively), includes a
//     third-party library header (SDL, OpenGL, Bullet, OpenAL, SQLite, curl, Dear ImGui, nlohmann json, pugixml,
//     stb, cpp-httplib): the runtime's own types wrap those libraries;
//   - each engine module (engine/<module>/) includes only itself and the modules listed before it in
//     engine/modules.txt, the one place the layer order is written.
// Quoted includes are looked up beside the including file, then from the tree's root; includes in comments do not
// count. Files checked: .h, .hpp, .cpp, .cc and .inl under engine/ and game/.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm::structure {

struct Violation {
  std::string file;     ///< the including file, relative to the root, '/'-separated
  int line = 0;         ///< 1-based
  std::string include;  ///< as written, with its quotes or angle brackets
  std::string what;     ///< the rule it breaks, and for third-party headers the chain of includes from game code
};

struct Report {
  std::vector<std::string> modules;   ///< engine/modules.txt, lowest first
  std::vector<Violation> violations;  ///< sorted by file and line
  std::vector<std::string> errors;    ///< why the check could not be made as asked (no modules.txt, a stray folder)
  int files = 0;                      ///< files read

  bool ok() const { return violations.empty() && errors.empty(); }
};

/// Checks the tree at `root`, which holds engine/ (with engine/modules.txt) and game/.
Report check(const std::filesystem::path& root);
/// The report for a person: a summary line, then one line per error and per violation ("file:line: include: what").
std::string format(const Report& report);
/// Whether an include, as written without its delimiters ("SDL.h", "bullet/btBulletDynamicsCommon.h"), names a
/// third-party library header.
bool isThirdPartyHeader(std::string_view include);

}  // namespace qm::structure
