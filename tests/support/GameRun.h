#pragma once
// Runs the real game program (headless unless told otherwise) and reads its state dump: the whole-game tests
// drive the game through its command line exactly as a developer or CI would.

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace qm::test {

struct GameResult {
  int status = -1;          ///< exit status
  std::string errorOutput;  ///< everything written to stderr
  nlohmann::json dump;      ///< the state dump (null when none was written)
};

struct RunOptions {
  std::vector<std::string> env;  ///< extra environment entries, "NAME=value"
  bool unprivileged = false;     ///< under root, run as "nobody" (file modes bind it, as they bind a player)
  int timeoutSeconds = 600;      ///< a run still going then is killed (its status is then 128 + 9)
};

/// Runs the game with `args` (plus --dump into a temporary file). `extraEnv` entries are "NAME=value".
GameResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {});
GameResult runGame(const std::vector<std::string>& args, const RunOptions& options);

/// Whether a run with `unprivileged` can start the program at all: false under root when the checkout lies in a
/// folder the "nobody" account cannot enter (a private temporary folder), so such a test has nothing to run.
bool unprivilegedCanRunGame();

/// The game's data folder and the test data folder.
std::string gameAssets();
std::string testAssets();
/// A copy of the game's data folder at `into`/assets, for a test to break; returns its path.
std::string copyOfGameAssets(const std::string& into);

/// Whether a display is there to open a window on (render tests skip without one).
inline bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

/// A number of the state dump as a float.
inline float num(const nlohmann::json& v) { return v.get<float>(); }

}  // namespace qm::test
