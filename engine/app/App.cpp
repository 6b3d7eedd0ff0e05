#include "engine/app/App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <SDL.h>

#include "engine/app/CommandLine.h"
#include "engine/app/GameSession.h"
#include "engine/app/Window.h"
#include "engine/assets/DumpSections.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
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
  if (w < 64 || h < 64) return;
  prefs().setInt(kWindowWidthKey, w);
  prefs().setInt(kWindowHeightKey, h);
  prefs().save();
}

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
  if (!parseCommandLine(args, opt, error)) return failWith(2, error);
  if (opt.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }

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

  Random::seed(opt.seed.value_or(
      opt.headless ? 1u : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  // Stored settings: a broken store is moved aside by the store itself and the game starts from defaults.
  {
    SettingsStore store;
    const std::string path = opt.store.empty() ? SettingsStore::defaultPath() : opt.store;
    if (!store.open(path)) log::warning("settings are kept in memory only this run");
    installPrefs(std::move(store));
  }

  // Scripted input.
  std::vector<ScriptedEvent> script;
  if (!opt.input.empty()) {
    std::string text;
    if (!readWholeFile(opt.input, text)) return failWith(2, "--input: cannot read '" + opt.input + "'");
    if (!parseInputScript(text, opt.input, script, error)) return failWith(3, error);
  }

  // The window: --screen, else the size of the last windowed run, else 1280x720.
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
  const bool paceFrames = window && SDL_GL_GetSwapInterval() == 0;

  InputState::instance().setTouchControls(opt.touch);
  GameSession session({assets, window != nullptr, !opt.headless});
  World& world = session.world();
  session.input().setScript(std::move(script));
  RenderSystem& renderer = session.renderer();

  log::info(std::string("starting ") + (opt.headless ? "headless" : "windowed") + ", screen " +
            std::to_string(device.screenWidth) + "x" + std::to_string(device.screenHeight) + ", language " +
            device.language);

  const std::string firstScene = opt.scene.empty() ? game.bootScene : opt.scene;
  if (!world.loadSceneNow(firstScene, &error)) return failWith(3, "cannot start scene '" + firstScene + "': " + error);

  // Main loop: fixed frame time when headless (reproducible), measured frame time otherwise.
  gQuit = false;
  long frames = 0;
  double elapsed = 0.0;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto nextFrame = last;
  for (;;) {
    if (opt.frames && frames >= *opt.frames) break;
    if (opt.seconds && elapsed >= *opt.seconds - 1e-9) break;
    if (gQuit) break;
    if (window && !window->pumpEvents()) break;  // the player closed the window
    float dt = opt.frameDt;
    if (window) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    world.frame(dt);
    ++frames;
    elapsed += std::min(dt, world.time().maximumDeltaTime);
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

  int status = 0;
  if (!opt.screenshot.empty()) {
    if (!window) {
      log::info("--screenshot needs a window: no picture is written in a headless run");
    } else if (!renderer.writeScreenshot(world, opt.screenshot, error)) {
      status = failWith(3, "--screenshot: " + error);
    } else {
      log::info("screenshot written to '" + opt.screenshot + "'");
    }
  }
  if (!opt.dump.empty() && !writeDump(world, game, opt.dump, error)) status = failWith(3, error);
  if (window) rememberWindowSize(*window);
  log::info("stopped after " + std::to_string(frames) + " frames");
  return status;
}

}  // namespace qm
