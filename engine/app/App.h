#pragma once
// The program around a world: command line, settings store, device, runtime systems, the main loop (windowed or
// headless) and, at exit, the state dump and screenshot.

#include <functional>
#include <string>
#include <vector>

namespace qm {

class World;

/// A command-line option of the game's own, taking one value ("--autopilot 4").
struct GameOption {
  std::string name;       ///< with its dashes: "--autopilot"
  std::string valueName;  ///< shown in the usage: "MISSION_ID"
  std::string help;       ///< one line for --help
  /// Checks the value and keeps it; false with a one-line reason in `error` (a bad argument, exit status 2). May
  /// set `scene` to the scene the run starts in when no --scene is given.
  std::function<bool(const std::string& value, std::string& scene, std::string& error)> parse;
};

/// What the game tells the runtime about itself.
struct GameDescription {
  std::string bootScene = "Boot";       ///< the first scene when no --scene is given
  std::string configRecord = "config";  ///< static record dumped as "config"
  std::string playerObject = "Player";  ///< object dumped as "player"
  std::string playerComponent;          ///< its component whose registered fields go into "player"
  std::string windowTitle = "Quenmarsh";
  std::vector<std::string> languages;  ///< the names --language accepts (any case); empty accepts any name
  std::vector<GameOption> options;     ///< the game's own command-line options
  /// Called once the world and its runtime systems exist, before the first scene loads: the game adds what its
  /// options asked for (its own systems). `headless` tells a reproducible run from a windowed one.
  std::function<void(World& world, bool headless)> worldReady;
  /// Called once every game option given is parsed (before the data folder is read): false with a one-line reason
  /// in `error` for options that do not go together (a bad argument, exit status 2). May be empty.
  std::function<bool(std::string& error)> optionsParsed;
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
