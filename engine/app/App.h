#pragma once
// The program around a world: command line, settings store, device, runtime systems, the main loop (windowed or
// headless) and, at exit, the state dump and screenshot.

#include <string>
#include <vector>

namespace qm {

class World;

/// What the game tells the runtime about itself.
struct GameDescription {
  std::string bootScene = "Boot";       ///< the first scene when no --scene is given
  std::string configRecord = "config";  ///< static record dumped as "config"
  std::string playerObject = "Player";  ///< object dumped as "player"
  std::string playerComponent;          ///< its component whose registered fields go into "player"
  std::string windowTitle = "Quenmarsh";
  std::vector<std::string> languages;  ///< the names --language accepts (any case); empty accepts any name
};

class App {
 public:
  /// Runs the program; returns the process exit status (0 normal end, 2 bad arguments, 3 bad data). Data errors
  /// reported while the game runs (DataErrors.h) end a headless run at the end of that frame; a windowed run shows
  /// the reason in place of the game until the player quits. Either way the status is then 3.
  static int run(int argc, char** argv, const GameDescription& game);
  /// Ends the main loop at the end of the current frame (a quit button, the window closing).
  static void quit();
  static bool quitRequested();
};

}  // namespace qm
