/*
 * Turns the argument list into an options structure in one left-to-right pass, and builds the help
 * text. Each argument is split into a name and an optional inline value, matched against the
 * built-in names and then the game's, and converted and range-checked on the spot. The first
 * mistake stops the pass with a one-line reason. Rules about pairs of options are tested after the
 * pass, so they hold whatever the order on the command line.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace qm {
namespace {

constexpr double kMinFrameDt = 0.001;  // s
constexpr double kMaxFrameDt = 1.0;    // s

// Accepts the string only if the conversion consumed all of it: "12" passes, "12x" leaves the end
// pointer at the x and fails. errno is cleared first because strtol sets it on overflow but
// doesn't reset it on success. Signs are accepted, so callers check the range themselves.
bool toLong(const std::string& s, long& v) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtol(s.c_str(), &end, 10);
  return errno == 0 && end == s.c_str() + s.size();
}

// Same whole-string rule as toLong. The finite check is needed because strtod also reads "inf" and
// "nan", and a NaN would slip through callers' range tests, where every comparison with it is
// false.
bool toDouble(const std::string& s, double& v) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(v);
}

}  // namespace

std::string usageText(const std::string& gameLines) {
  return "usage: quenmarsh [options]\n"
         "  --headless            no window and no sound (tests, benchmarks)\n"
         "  --scene NAME          start in this scene (e.g. FreeFlight1) instead of the login screen\n"
         "  --store PATH          settings database (default: ~/.local/share/quenmarsh/settings.db)\n"
         "  --screen WxH          screen size in pixels (window size, or the virtual screen when headless)\n"
         "  --dpi N               screen dots per inch (default 149)\n"
         "  --language NAME       language by English name: French, German, ChineseSimplified, ...\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of frame time\n"
         "  --frame-dt S          frame time, 0.001..1 (headless default 0.016667; in a window: fixed steps, unpaced)\n"
         "  --input FILE          play a script of input events (see README)\n"
         "  --dump FILE           write the game state as JSON at exit\n"
         "  --screenshot FILE     write a PNG of the last frame at exit (windowed runs only)\n"
         "  --seed N              random seed (headless runs default to 1)\n"
         "  --assets DIR          data folder\n"
         "  --touch               desktop: the mouse drives the on-screen pads\n"
         "  --fullscreen          start in fullscreen (F11 toggles)\n" +
         gameLines + "  --help                this text\n";
}

// Values are written to `o` as they are read, so after a failure it holds whatever came before the
// bad argument. When a built-in option is repeated, the last value wins.
bool parseCommandLine(const std::vector<std::string>& args, AppOptions& o, std::string& error,
                      const std::vector<std::string>& gameOptions) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasInline = false;
    // Splits at the first equals sign only, so "--store=a=b" gives the value "a=b". Arguments
    // without the two dashes are left whole.
    if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      hasInline = true;
    }
    // Every option with a value needs one that is not empty: "--assets ''" is a mistake, not the default.
    auto takeValue = [&](const char* what) {
      if (!hasInline) {
        // A following argument that starts with two dashes counts as the next option, not as the
        // value; such a value has to be given inline, as in "--dump=--x". A single dash is let
        // through, so "--frames -5" reaches the range check and gets its clearer message.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
          error = arg + " needs " + what;
          return false;
        }
        // Advances the outer loop's index too, so the value isn't then read as an option.
        value = args[++i];
      }
      if (value.empty()) {
        error = arg + " needs " + what + ", got an empty one";
        return false;
      }
      return true;
    };
    auto noValue = [&] {
      // Rejects "--headless=0", which would otherwise switch the option on.
      if (!hasInline) return true;
      error = arg + " takes no value";
      return false;
    };
    if (arg == "--headless") {
      if (!noValue()) return false;
      o.headless = true;
    } else if (arg == "--touch") {
      if (!noValue()) return false;
      o.touch = true;
    } else if (arg == "--fullscreen") {
      if (!noValue()) return false;
      o.fullscreen = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still makes the call fail.
      o.help = true;
    } else if (arg == "--scene") {
      if (!takeValue("a scene name")) return false;
      o.scene = value;
    } else if (arg == "--store") {
      if (!takeValue("a file path")) return false;
      o.store = value;
    } else if (arg == "--screen") {
      if (!takeValue("a size WxH")) return false;
      const std::size_t x = value.find('x');
      long w = 0, h = 0;
      // "1280x720" splits into 1280 and 720, while "1280x720x2" fails because "720x2" isn't a
      // whole number. The upper bound also keeps the casts to int below lossless.
      if (x == std::string::npos || !toLong(value.substr(0, x), w) || !toLong(value.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384)
        return error = "--screen needs a size like 1280x720 (64..16384 each), got '" + value + "'", false;
      o.screenWidth = static_cast<int>(w);
      o.screenHeight = static_cast<int>(h);
    } else if (arg == "--dpi") {
      if (!takeValue("a number")) return false;
      double d = 0;
      if (!toDouble(value, d) || d <= 0 || d > 2000)
        return error = "--dpi needs a positive number, got '" + value + "'", false;
      o.dpi = static_cast<float>(d);
    } else if (arg == "--language") {
      if (!takeValue("a language name")) return false;
      o.language = value;
    } else if (arg == "--frames") {
      if (!takeValue("a count")) return false;
      long n = 0;
      if (!toLong(value, n) || n < 0) return error = "--frames needs a whole number >= 0, got '" + value + "'", false;
      o.frames = n;
    } else if (arg == "--seconds") {
      if (!takeValue("a duration")) return false;
      double s = 0;
      if (!toDouble(value, s) || s < 0) return error = "--seconds needs a number >= 0, got '" + value + "'", false;
      o.seconds = s;
    } else if (arg == "--frame-dt") {
      if (!takeValue("a duration")) return false;
      double s = 0;
      // Shorter frames than a millisecond make runs that never reach their --seconds.
      if (!toDouble(value, s) || s < kMinFrameDt || s > kMaxFrameDt)
        return error = "--frame-dt needs seconds from 0.001 to 1, got '" + value + "'", false;
      o.frameDt = static_cast<float>(s);
      o.fixedFrameDt = true;
    } else if (arg == "--input") {
      if (!takeValue("a file path")) return false;
      o.input = value;
    } else if (arg == "--dump") {
      if (!takeValue("a file path")) return false;
      o.dump = value;
    } else if (arg == "--screenshot") {
      if (!takeValue("a file path")) return false;
      o.screenshot = value;
    } else if (arg == "--seed") {
      if (!takeValue("a number")) return false;
      long n = 0;
      // Negative numbers are refused before the cast to unsigned, which would wrap them to huge
      // seeds.
      if (!toLong(value, n) || n < 0) return error = "--seed needs a whole number >= 0, got '" + value + "'", false;
      o.seed = static_cast<std::uint64_t>(n);
    } else if (arg == "--assets") {
      if (!takeValue("a folder")) return false;
      o.assets = value;
    } else if (std::find(gameOptions.begin(), gameOptions.end(), arg) != gameOptions.end()) {
      if (!takeValue("a value")) return false;
      // Appended rather than overwritten: a game option given twice appears twice. A game option
      // that shares a built-in name never gets here, since the built-in branches come first.
      o.gameValues.emplace_back(arg, value);
    } else {
      // Quotes the argument as typed, because `arg` has already lost any inline value.
      error = "unknown option '" + args[i] + "' (try --help)";
      return false;
    }
  }
  // Tests whether the options were given, not their values: "--frames 0 --seconds 5" is refused as
  // well.
  if (o.frames && o.seconds) {
    error = "--frames and --seconds cannot be used together";
    return false;
  }
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot needs a window: it cannot be used with --headless";
    return false;
  }
  return true;
}

}  // namespace qm
