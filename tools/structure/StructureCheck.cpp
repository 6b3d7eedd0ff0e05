/*
 * Reads the #include lines of a source tree and turns forbidden ones into a sorted report. check()
 * makes two passes over one shared Tree: the first weighs each engine file's direct includes
 * against the module order, the second walks outward from the game files looking for library
 * headers. Tree keeps parsed include lists by root-relative path, so a file needed by both passes
 * is parsed once. Paths stay root-relative and '/'-separated throughout, which lets plain string
 * prefixes decide where a file belongs.
 */
#include "tools/structure/StructureCheck.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace qm::structure {
namespace fs = std::filesystem;
namespace {

struct Include {
  int line = 0;
  bool quoted = false;
  std::string text;  // between the delimiters
  std::string written() const { return quoted ? "\"" + text + "\"" : "<" + text + ">"; }
};

bool isSource(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc" || e == ".inl";
}

// The #include lines of a file, skipping those inside /* */ comments (a // comment cannot hold a directive).
std::vector<Include> readIncludes(const fs::path& file) {
  std::vector<Include> out;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  // Carries over from line to line, so a directive inside a block comment spanning several lines
  // is not seen.
  bool inBlock = false;
  for (int number = 1; std::getline(in, line); ++number) {
    std::size_t i = 0;
    // Code before any comment on this line; a block comment may end here.
    std::string code;
    while (i < line.size()) {
      if (inBlock) {
        const std::size_t end = line.find("*/", i);
        if (end == std::string::npos) {
          i = line.size();
        } else {
          inBlock = false;
          i = end + 2;
        }
      } else if (line.compare(i, 2, "/*") == 0) {
        inBlock = true;
        i += 2;
      } else if (line.compare(i, 2, "//") == 0) {
        break;
      } else {
        // Only text outside comments is kept, so a directive that follows a closed block comment
        // on the same line still counts.
        code += line[i++];
      }
    }
    std::size_t p = code.find_first_not_of(" \t");
    if (p == std::string::npos || code[p] != '#') continue;
    p = code.find_first_not_of(" \t", p + 1);
    if (p == std::string::npos || code.compare(p, 7, "include") != 0) continue;
    p = code.find_first_not_of(" \t", p + 7);
    // Also drops a macro after include, and include_next, whose '_' lands here instead of a
    // delimiter.
    if (p == std::string::npos || (code[p] != '"' && code[p] != '<')) continue;
    const char close = code[p] == '"' ? '"' : '>';
    const std::size_t end = code.find(close, p + 1);
    if (end == std::string::npos) continue;
    // p is the opening delimiter. For `#  include "a/b.h"` it is 11 and end is 17, so the text is
    // the 5 characters from 12.
    out.push_back({number, close == '"', code.substr(p + 1, end - p - 1)});
  }
  return out;
}

std::string relativePath(const fs::path& p, const fs::path& root) {
  return p.lexically_relative(root).generic_string();
}

// True only for paths strictly below the folder: the '/' test keeps "engineer/x.h" out of
// "engine", and "engine" itself does not count.
bool under(const std::string& rel, std::string_view folder) {
  return rel.size() > folder.size() && rel.compare(0, folder.size(), folder) == 0 && rel[folder.size()] == '/';
}

// The engine module a path lies in ("" outside engine/<module>/).
std::string moduleOf(const std::string& rel) {
  if (!under(rel, "engine")) return {};
  // 7 is the length of "engine/". In "engine/physics/Heightfield.h" the next slash is at 14,
  // giving "physics"; a file directly in engine/ has no second slash and so no module.
  const std::size_t slash = rel.find('/', 7);
  return slash == std::string::npos ? std::string() : rel.substr(7, slash - 7);
}

class Tree {
 public:
  explicit Tree(fs::path root) : root_(std::move(root)) {}

  // The reference stays valid while other files are added, because std::map does not move its
  // elements. A file that cannot be opened yields an empty list and still counts as read.
  const std::vector<Include>& includes(const std::string& rel) {
    auto it = cache_.find(rel);
    if (it == cache_.end()) it = cache_.emplace(rel, readIncludes(root_ / rel)).first;
    return it->second;
  }
  // The tree's file an include names, relative to the root; "" when it is not one (a system or library header).
  std::string resolve(const std::string& from, const Include& inc) const {
    std::vector<fs::path> candidates;
    if (inc.quoted) candidates.push_back(fs::path(from).parent_path() / inc.text);
    candidates.push_back(fs::path(inc.text));
    for (const fs::path& c : candidates) {
      // Normalising gives one file one spelling, which the cache and the visited set in check()
      // need as their key: "../b/Y.h" from engine/a/X.h becomes "engine/b/Y.h". A result still
      // starting with ".." has left the tree and is passed over.
      const fs::path normal = c.lexically_normal();
      const std::string rel = normal.generic_string();
      if (rel.empty() || rel.rfind("..", 0) == 0 || normal.is_absolute()) continue;
      std::error_code ec;
      if (fs::is_regular_file(root_ / normal, ec)) return rel;
    }
    return {};
  }
  int filesRead() const { return static_cast<int>(cache_.size()); }

 private:
  fs::path root_;
  std::map<std::string, std::vector<Include>> cache_;
};

std::vector<std::string> readModules(const fs::path& file, std::vector<std::string>& errors) {
  std::vector<std::string> modules;
  std::ifstream in(file);
  if (!in) {
    errors.push_back("engine/modules.txt cannot be read: the engine's layer order is written there");
    return modules;
  }
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    // On a blank line both searches return npos: this erase then clears the string, and npos + 1
    // wraps to 0 in the next one, leaving it empty.
    line.erase(0, line.find_first_not_of(" \t\r"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (line.empty()) continue;
    // A repeated name keeps its first position, since the position in this list is the module's
    // layer.
    if (std::find(modules.begin(), modules.end(), line) != modules.end())
      errors.push_back("engine/modules.txt lists '" + line + "' twice");
    else
      modules.push_back(line);
  }
  if (modules.empty() && errors.empty()) errors.push_back("engine/modules.txt lists no module");
  return modules;
}

std::vector<std::string> sourcesUnder(const fs::path& root, const char* folder) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(root / folder, ec)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root / folder, ec))
    if (e.is_regular_file() && isSource(e.path())) out.push_back(relativePath(e.path(), root));
  // Directory iteration order is unspecified; sorting keeps the reported include chains the same
  // from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// A case-sensitive prefix match, so "SDL" covers both "SDL.h" and "SDL2/SDL.h". An include shorter
// than a prefix cannot match it, because substr stops at the end.
bool isThirdPartyHeader(std::string_view inc) {
  auto starts = [&](std::string_view p) { return inc.substr(0, p.size()) == p; };
  // Folder prefixes and file names as the libraries install them (Debian's include layout).
  static constexpr std::string_view kPrefixes[] = {
      "SDL",  // SDL.h, SDL_*.h, SDL2/
      "epoxy/",
      "GL/",
      "GLES",
      "KHR/",  // OpenGL and its loader
      "BulletCollision/",
      "BulletDynamics/",
      "LinearMath/",  // Bullet
      "BulletSoftBody/",
      "bullet/",
      "btBullet",  //
      "AL/",       // OpenAL
      "sqlite3",   // SQLite
      "curl/",     // libcurl
      "imgui",
      "backends/imgui",
      "imstb_",     // Dear ImGui
      "nlohmann/",  // JSON
      "pugixml",
      "pugiconfig",  // XML
      "stb_",
      "stb/",     // stb
      "httplib",  // the test HTTP server
  };
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes), starts);
}

Report check(const fs::path& rootIn) {
  Report r;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(rootIn, ec);
  if (!fs::is_directory(root / "engine", ec)) {
    r.errors.push_back("'" + rootIn.string() + "' has no engine/ folder: not the source tree");
    return r;
  }
  r.modules = readModules(root / "engine" / "modules.txt", r.errors);
  // A module's layer is its index in the list, 0 being the lowest; -1 marks an unlisted one.
  auto level = [&](const std::string& m) {
    const auto it = std::find(r.modules.begin(), r.modules.end(), m);
    return it == r.modules.end() ? -1 : static_cast<int>(it - r.modules.begin());
  };
  std::string order;
  for (const std::string& m : r.modules) order += (order.empty() ? "" : " < ") + m;

  Tree tree(root);
  std::set<std::string> strayFolders;
  for (const std::string& file : sourcesUnder(root, "engine")) {
    const std::string module = moduleOf(file);
    if (module.empty() || level(module) < 0) {
      const std::string folder = module.empty() ? file : "engine/" + module + "/";
      // Each stray folder is reported once, however many files it holds. With an empty module list
      // everything would be stray, so only the error from readModules is given.
      if (!r.modules.empty() && strayFolders.insert(folder).second)
        r.errors.push_back(folder + " is not in a module listed in engine/modules.txt");
      continue;
    }
    for (const Include& inc : tree.includes(file)) {
      const std::string target = tree.resolve(file, inc);
      // The second half catches a quoted game/ path that matches no file on disk, which resolve()
      // returns as empty.
      if (under(target, "game") || (target.empty() && inc.quoted && inc.text.rfind("game/", 0) == 0)) {
        r.violations.push_back({file, inc.line, inc.written(), "engine code includes game code"});
        continue;
      }
      const std::string used = moduleOf(target);
      if (used.empty() || used == module) continue;
      const int l = level(used);
      // With core at 0 and physics at 1, core including physics is a violation (1 > 0), while
      // physics including core passes both tests.
      if (l > level(module))
        r.violations.push_back({file, inc.line, inc.written(),
                                "module " + module + " may not include " + used + ", a higher layer (" + order + ")"});
      else if (l < 0)
        r.violations.push_back({file, inc.line, inc.written(), "engine/" + used + "/ is not a listed module"});
    }
  }

  // Everything game code reaches, breadth first from every game file, each with the file it was first reached from.
  std::map<std::string, std::string> reachedFrom;
  // reachedFrom is both the visited set and the parent link of the walk. Game files are entered
  // first with an empty parent, so include cycles end and each chain stops at a game file.
  std::deque<std::string> queue;
  for (const std::string& file : sourcesUnder(root, "game")) {
    reachedFrom.emplace(file, std::string());
    queue.push_back(file);
  }
  while (!queue.empty()) {
    const std::string file = queue.front();
    queue.pop_front();
    for (const Include& inc : tree.includes(file)) {
      const std::string target = tree.resolve(file, inc);
      // A file found in the tree is followed and never tested as a library header, even if its
      // name looks like one. Only included files are followed, so an engine .cpp may use a library
      // as long as nothing reached from game code includes that .cpp.
      if (!target.empty()) {
        if (isSource(target) && reachedFrom.emplace(target, file).second) queue.push_back(target);
        continue;
      }
      if (!isThirdPartyHeader(inc.text)) continue;
      std::string chain = file;
      // Climbs the parents, putting each in front: "game/A.cpp -> engine/x/B.h". Every parent was
      // itself queued and is a key already, so operator[] adds no entry.
      for (std::string at = reachedFrom[file]; !at.empty(); at = reachedFrom[at]) chain = at + " -> " + chain;
      r.violations.push_back(
          {file, inc.line, inc.written(), "a library header reached from game code (" + chain + ")"});
    }
  }
  std::sort(r.violations.begin(), r.violations.end(), [](const Violation& a, const Violation& b) {
    return std::tie(a.file, a.line, a.what) < std::tie(b.file, b.line, b.what);
  });
  // std::unique drops only neighbouring duplicates, so this must follow the sort and compare the
  // same fields.
  r.violations.erase(std::unique(r.violations.begin(), r.violations.end(),
                                 [](const Violation& a, const Violation& b) {
                                   return a.file == b.file && a.line == b.line && a.what == b.what;
                                 }),
                     r.violations.end());
  // Counts distinct files parsed; a stray engine file is included only if game code reaches it.
  r.files = tree.filesRead();
  return r;
}

std::string format(const Report& r) {
  std::ostringstream out;
  if (r.ok()) {
    out << "check_structure: " << r.files << " files, every include within the walls\n";
    return out.str();
  }
  // Errors and violations share one count: one error and two violations read "3 problems".
  out << "check_structure: " << r.errors.size() + r.violations.size() << " problem"
      << (r.errors.size() + r.violations.size() == 1 ? "" : "s") << "\n";
  for (const std::string& e : r.errors) out << "  " << e << "\n";
  for (const Violation& v : r.violations)
    out << "  " << v.file << ":" << v.line << ": " << v.include << ": " << v.what << "\n";
  return out.str();
}

}  // namespace qm::structure
