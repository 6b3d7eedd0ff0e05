#pragma once
// Runs the real game program (headless unless told otherwise) and reads its state dump: the whole-game tests
// drive the game through its command line exactly as a developer or CI would.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace qm::test {

struct GameResult {
  int status = -1;          ///< exit status
  std::string errorOutput;  ///< everything written to stderr
  nlohmann::json dump;      ///< the state dump (null when none was written)
};

/// Runs the game with `args` (plus --dump into a temporary file). `extraEnv` entries are "NAME=value".
GameResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {});

/// The game's data folder and the test data folder.
std::string gameAssets();
std::string testAssets();

}  // namespace qm::test
