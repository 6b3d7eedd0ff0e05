#include "engine/app/App.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include <SDL.h>

#include "engine/app/AppOverlay.h"
#include "engine/app/CommandLine.h"
#include "engine/app/GameSession.h"
#include "engine/app/Window.h"
#include "engine/assets/DumpSections.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Prefs.h"

namespace qm {
namespace {

bool gQuit = false;

// A one-line reason on stderr, as scripts and CI read it.
int failWith(int status, const std::string& reason) {
  std::fprintf(stderr, "quenmarsh: %s\n", reason.c_str());
  return status;
}

bool readWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream b;
  b << in.rdbuf();
  out = b.str();
  return true;
}

// Stored window size (pixels) of the last windowed run; kept only when plausible.
constexpr const char* kWindowWidthKey = "window-width";
constexpr const char* kWindowHeightKey = "window-height";

void rememberWindowSize(const Window& window) {
  if (window.fullscreen()) return;  // a fullscreen size is the monitor's, not a window size to come back to
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window.nativeWindow()), &w, &h);
  // A window larger than the display (asked for on the command line) would open that large at every launch.
  int displayW = 0, displayH = 0;
  if (!window.displaySize(displayW, displayH) || w > displayW || h > displayH) return;
  if (w < 64 || h < 64) return;
  prefs().setInt(kWindowWidthKey, w);
  prefs().setInt(kWindowHeightKey, h);
  prefs().save();
}

// The language name as the game spells it, or empty when the game knows no such language.
std::string knownLanguage(const std::string& name, const std::vector<std::string>& known) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const std::string& k : known)
    if (lower(k) == lower(name)) return k;
  return {};
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The game's data proved broken while a window was open: the game is put away and this takes its place, a world
// of its own with nothing in it but the app's error screen.
struct ErrorScreen {
  World world;
  RenderSystem* renderer = nullptr;

  explicit ErrorScreen(const std::string& reason) {
    world.addSystem(std::make_unique<InputSystem>());
    world.addSystem(std::make_unique<GuiSystem>(world));
    world.addSystem(std::make_unique<AppOverlay>()).setError(reason);
    renderer = &world.addSystem(std::make_unique<RenderSystem>(RenderBackend::OpenGL));
  }
};

bool writeDump(World& world, const GameDescription& game, const std::string& path, std::string& error) {
  const nlohmann::json j = dump::build(world, game.configRecord, game.playerObject, game.playerComponent);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the dump to '" + path + "'";
    return false;
  }
  out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return static_cast<bool>(out);
}

}  // namespace

void App::quit() { gQuit = true; }
bool App::quitRequested() { return gQuit; }

int App::run(int argc, char** argv, const GameDescription& game) {
  std::vector<std::string> args(argv + 1, argv + argc);
  AppOptions opt;
  std::string error;
  std::vector<std::string> gameOptionNames;
  std::string gameUsage;
  for (const GameOption& g : game.options) {
    gameOptionNames.push_back(g.name);
    std::string head = "  " + g.name + " " + g.valueName;
    head.resize(std::max<std::size_t>(head.size() + 1, 24), ' ');
    gameUsage += head + g.help + "\n";
  }
  if (!parseCommandLine(args, opt, error, gameOptionNames)) return failWith(2, error);
  if (opt.help) {
    std::fputs(usageText(gameUsage).c_str(), stdout);
    return 0;
  }
  std::string gameScene;
  for (const auto& [name, value] : opt.gameValues)
    for (const GameOption& g : game.options)
      if (g.name == name && g.parse && !g.parse(value, gameScene, error)) return failWith(2, name + ": " + error);
  if (game.optionsParsed && !game.optionsParsed(error)) return failWith(2, error);

  // Data folder and project settings.
  const std::string assets = opt.assets.empty() ? std::string(QM_DEFAULT_ASSETS) : opt.assets;
  if (!std::filesystem::is_directory(assets)) return failWith(2, "--assets: '" + assets + "' is not a folder");
  ProjectSettings project;
  if (!ProjectSettings::load(assets + "/project.json", project, error)) return failWith(3, error);
  ProjectSettings::install(project);

  // Device: the screen and language the game sees.
  Device& device = Device::current();
  device.headless = opt.headless;
  device.desktop = true;
  device.screenWidth = opt.screenWidth.value_or(1280);
  device.screenHeight = opt.screenHeight.value_or(720);
  device.dpi = opt.dpi.value_or(149.0f);
  device.language = opt.language.empty() ? Device::systemLanguage() : opt.language;
  if (!opt.language.empty() && !game.languages.empty()) {
    device.language = knownLanguage(opt.language, game.languages);
    if (device.language.empty())
      return failWith(2,
                      "--language: no language named '" + opt.language + "' (one of " + joined(game.languages) + ")");
  }

  Random::seed(opt.seed.value_or(
      opt.headless ? 1u : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  // Stored settings. A damaged store is moved aside by the store itself and the game starts from defaults; a path
  // that holds anything else is refused, and nothing there is touched.
  std::string notice;
  {
    SettingsStore store;
    const std::string path = opt.store.empty() ? SettingsStore::defaultPath() : opt.store;
    store.open(path);
    if (store.state() == SettingsStore::State::Refused)
      return failWith(2, (opt.store.empty() ? "settings store '" : "--store: '") + path +
                             "' is not a settings database of this game (" + store.reason() +
                             "); it was left as it is");
    if (store.state() == SettingsStore::State::ReadOnly)
      notice = "Progress cannot be saved: the settings store " + path + " cannot be written";
    else if (store.state() == SettingsStore::State::MemoryOnly)
      notice = "Progress cannot be saved this run: the settings store " + path + " cannot be used";
    if (!notice.empty()) log::warning(notice);
    installPrefs(std::move(store));
  }

  // Scripted input.
  std::vector<ScriptedEvent> script;
  if (!opt.input.empty()) {
    std::string text;
    if (std::filesystem::is_directory(opt.input)) return failWith(2, "--input: '" + opt.input + "' is a folder");
    if (!readWholeFile(opt.input, text)) return failWith(2, "--input: cannot read '" + opt.input + "'");
    if (!parseInputScript(text, opt.input, script, error)) return failWith(3, error);
  }

  // The window: --screen, else the size of the last windowed run, else 1280x720 (never larger than the display).
  std::unique_ptr<Window> window;
  if (!opt.headless) {
    WindowSettings ws;
    ws.title = game.windowTitle;
    ws.fullscreen = opt.fullscreen;
    const int storedW = prefs().getInt(kWindowWidthKey, 0), storedH = prefs().getInt(kWindowHeightKey, 0);
    const bool stored = storedW >= 64 && storedW <= 16384 && storedH >= 64 && storedH <= 16384;
    ws.width = opt.screenWidth.value_or(stored ? storedW : 1280);
    ws.height = opt.screenHeight.value_or(stored ? storedH : 720);
    window = Window::create(ws, error);
    if (!window) return failWith(2, error);
  }
  // Without vsync (refused by the driver, or a virtual display) the loop paces itself to the target frame rate.
  const bool paceFrames = window && !opt.fixedFrameDt && SDL_GL_GetSwapInterval() == 0;

  InputState::instance().setTouchControls(opt.touch);
  auto session = std::make_unique<GameSession>(GameSession::Options{assets, window != nullptr, !opt.headless});
  World& world = session->world();
  session->input().setScript(std::move(script));
  world.addSystem(std::make_unique<AppOverlay>()).setNotice(notice);
  if (game.worldReady) game.worldReady(world, opt.headless);

  log::info(std::string("starting ") + (opt.headless ? "headless" : "windowed") + ", screen " +
            std::to_string(device.screenWidth) + "x" + std::to_string(device.screenHeight) + ", language " +
            device.language);

  const std::string firstScene = !opt.scene.empty() ? opt.scene : !gameScene.empty() ? gameScene : game.bootScene;
  if (!world.loadSceneNow(firstScene, &error)) return failWith(3, "cannot start scene '" + firstScene + "': " + error);

  // Main loop: fixed frame time when headless (reproducible), measured frame time otherwise.
  gQuit = false;
  long frames = 0;
  double elapsed = 0.0;
  std::optional<std::string> dataError;
  std::unique_ptr<ErrorScreen> errorScreen;
  bool dumped = false;
  int status = 0;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto nextFrame = last;
  for (;;) {
    if (opt.frames && frames >= *opt.frames) break;
    if (opt.seconds && elapsed >= *opt.seconds - 1e-9) break;
    if (gQuit) break;
    if (window && !window->pumpEvents()) break;  // the player closed the window
    float dt = opt.frameDt;
    // A window steps by the clock, unless a frame time was given: then it plays exactly as a headless run of the
    // same frame time does, drawing every frame (reproducible screenshots and recordings of the test pilot).
    if (window && !opt.fixedFrameDt) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    World& current = errorScreen ? errorScreen->world : session->world();
    current.frame(dt);
    ++frames;
    elapsed += std::min(dt, current.time().maximumDeltaTime);
    if (!dataError && (dataError = firstDataError())) {
      if (!window) break;
      // The game is not left running half-built behind the message: its state is dumped as it was, then it goes.
      if (!opt.dump.empty() && !writeDump(session->world(), game, opt.dump, error)) status = failWith(3, error);
      dumped = true;
      session.reset();
      errorScreen = std::make_unique<ErrorScreen>(*dataError);
    }
    if (window) {
      window->swapBuffers();
      const int fps = Platform::targetFrameRate();
      if (paceFrames && fps > 0) {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        nextFrame += period;
        const auto now = Clock::now();
        // After a long stall the schedule restarts from now rather than racing to catch up.
        if (nextFrame < now - period) nextFrame = now;
        std::this_thread::sleep_until(nextFrame);
      }
    }
  }

  if (!dataError) dataError = firstDataError();  // reported before the first frame of a run that had none
  if (!opt.screenshot.empty()) {
    World& shown = errorScreen ? errorScreen->world : session->world();
    RenderSystem& renderer = errorScreen ? *errorScreen->renderer : session->renderer();
    if (!renderer.writeScreenshot(shown, opt.screenshot, error)) {
      status = failWith(3, "--screenshot: " + error);
    } else {
      log::info("screenshot written to '" + opt.screenshot + "'");
    }
  }
  if (!opt.dump.empty() && !dumped && !writeDump(session->world(), game, opt.dump, error)) status = failWith(3, error);
  if (window) rememberWindowSize(*window);
  log::info("stopped after " + std::to_string(frames) + " frames");
  errorScreen.reset();  // before the window it draws into
  session.reset();
  if (dataError) return failWith(3, *dataError);
  return status;
}

}  // namespace qm
