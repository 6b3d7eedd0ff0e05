#pragma once
// The program's command line (the contract tests and CI rely on):
//   quenmarsh [--headless] [--scene NAME] [--store PATH] [--screen WxH] [--dpi N] [--language NAME]
//             [--frames N | --seconds S] [--frame-dt S] [--input FILE] [--dump FILE] [--screenshot FILE]
//             [--seed N] [--assets DIR] [--touch] [--fullscreen] [--help]
// plus the options the game declares (each takes one value; see GameDescription::options).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

struct AppOptions {
  bool headless = false;
  std::string scene;                             ///< start here instead of booting through the login scene
  std::string store;                             ///< settings database path (default: the user's data folder)
  std::optional<int> screenWidth, screenHeight;  ///< px; headless default 1280x720
  std::optional<float> dpi;
  std::string language;  ///< English language name ("French"); overrides the OS language
  std::optional<long> frames;
  std::optional<double> seconds;  ///< of frame time (a pause does not stop the count)
  float frameDt = 1.0f / 60.0f;   ///< s; the fixed frame time of headless runs
  bool fixedFrameDt = false;      ///< --frame-dt was given: a window steps by frameDt too, as fast as it draws
  std::string input;              ///< scripted input file
  std::string dump;               ///< state dump written at exit
  std::string screenshot;         ///< PNG of the last frame written at exit
  std::optional<std::uint64_t> seed;
  std::string assets;  ///< data folder (default: the repository's assets/)
  bool touch = false;  ///< desktop: drive the on-screen pads with the mouse instead of the keyboard
  bool fullscreen = false;
  bool help = false;
  /// The game's own options that were given, in command-line order: (name with its dashes, value).
  std::vector<std::pair<std::string, std::string>> gameValues;
};

/// Parses argv. False with a one-line reason in `error` on a bad argument. `gameOptions` names the game's own
/// options ("--autopilot"); each takes one value, kept in AppOptions::gameValues unchecked (the game checks it).
bool parseCommandLine(const std::vector<std::string>& args, AppOptions& out, std::string& error,
                      const std::vector<std::string>& gameOptions = {});
/// The usage text printed by --help; `gameLines` are the game's own option lines, appended before --help.
std::string usageText(const std::string& gameLines = {});

}  // namespace qm
