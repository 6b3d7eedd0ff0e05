// Rendering benchmark: the same scripted flight over FreeFlight1 twice in one run — once drawn in a 1280x720
// window (run it under a virtual display: xvfb-run -a -s "-screen 0 1280x720x24" build/bench/render_bench) and once
// headless — reporting the frame times side by side, and the draw calls and triangles per drawn frame.
//
//   render_bench [--seconds S] [--assets DIR]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "bench/BenchSetup.h"
#include "engine/app/GameSession.h"
#include "engine/app/Window.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Prefs.h"
#include "game/flight/HelicopterController.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Series {
  std::vector<double> v;
  double median() const { return at(50); }
  double at(int percent) const {
    if (v.empty()) return 0.0;
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s[std::min(s.size() - 1, s.size() * static_cast<std::size_t>(percent) / 100)];
  }
  double worst() const { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }
  double mean() const {
    double t = 0.0;
    for (double x : v) t += x;
    return v.empty() ? 0.0 : t / static_cast<double>(v.size());
  }
};

// Lift-off, a fast circuit over the hills to the right, a slower one to the left, a descent.
void fly(HelicopterController& h, float t) {
  auto in = [t](float from, float to) { return t >= from && t < to; };
  h.forceAltitude = in(0, 4) ? 1.0f : (in(24, 28) ? -0.4f : 0.0f);
  h.forceForward = in(4, 16) ? 1.0f : (in(16, 30) ? 0.5f : 0.0f);
  h.forceRight = in(6, 14) ? 0.4f : (in(18, 26) ? -0.5f : 0.0f);
}

struct RunResult {
  Series frameMs;
  Series drawCalls, triangles;
  bool ok = false;
};

RunResult flyOnce(const std::string& assets, qm::Window* window, float seconds) {
  RunResult r;
  qm::Random::seed(1);
  qm::GameSession session({assets, window != nullptr, false});
  qm::World& world = session.world();
  std::string error;
  if (!world.loadSceneNow("FreeFlight1", &error)) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return r;
  }
  const float dt = 1.0f / 60.0f;
  HelicopterController* heli = nullptr;
  for (int i = 0; i < 240 && !heli; ++i) {
    if (window) window->pumpEvents();
    world.frame(dt);
    if (window) window->swapBuffers();
    if (qm::GameObject* p = world.find("Player")) heli = p->getComponent<HelicopterController>();
  }
  if (!heli) {
    std::fprintf(stderr, "render_bench: no helicopter in FreeFlight1\n");
    return r;
  }
  // Past the one-second wait for the controls, the first frames warm the caches and the batches.
  for (int i = 0; i < 90; ++i) world.frame(dt);
  const double start = world.time().time;
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  for (int f = 0; f < frames; ++f) {
    fly(*heli, static_cast<float>(world.time().time - start));
    if (window) window->pumpEvents();
    const auto t0 = Clock::now();
    world.frame(dt);
    if (window) {
      // The frame counts as done when the GPU has finished it, not when the commands were queued.
      glFinish();
      window->swapBuffers();
    }
    r.frameMs.v.push_back(ms(Clock::now() - t0));
    const auto& st = session.renderer().stats();
    r.drawCalls.v.push_back(st.drawCalls);
    r.triangles.v.push_back(static_cast<double>(st.triangles));
  }
  r.ok = true;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  bench::Setup setup;
  setup.seconds = 30.0f;
  if (!bench::setUp(argc, argv, "render_bench", setup)) return setup.exit;
  const float seconds = setup.seconds;
  const std::string& assets = setup.assets;
  std::string error;
  qm::installPrefs(qm::SettingsStore());  // a memory-only store: the benchmark leaves the player's settings alone

  qm::WindowSettings ws;
  ws.width = 1280;
  ws.height = 720;
  ws.vsync = false;
  std::unique_ptr<qm::Window> window = qm::Window::create(ws, error);
  if (!window) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 2;
  }
  qm::Device::current().headless = false;
  const RunResult drawn = flyOnce(assets, window.get(), seconds);
  qm::Device::current().headless = true;
  const RunResult headless = flyOnce(assets, nullptr, seconds);
  if (!drawn.ok || !headless.ok) return 1;

  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::printf("FreeFlight1, %.0f s scripted flight at 60 frames/s, 1280x720, GL renderer: %s\n", seconds,
              renderer ? renderer : "?");
  std::printf("%-24s %10s %10s %10s %10s\n", "frame time (ms)", "median", "p95", "worst", "mean");
  std::printf("%-24s %10.2f %10.2f %10.2f %10.2f\n", "drawn (logic + GL)", drawn.frameMs.median(), drawn.frameMs.at(95),
              drawn.frameMs.worst(), drawn.frameMs.mean());
  std::printf("%-24s %10.2f %10.2f %10.2f %10.2f\n", "headless (logic only)", headless.frameMs.median(),
              headless.frameMs.at(95), headless.frameMs.worst(), headless.frameMs.mean());
  std::printf("%-24s %10.0f %10.0f %10.0f %10.0f\n", "draw calls per frame", drawn.drawCalls.median(),
              drawn.drawCalls.at(95), drawn.drawCalls.worst(), drawn.drawCalls.mean());
  std::printf("%-24s %10.0f %10.0f %10.0f %10.0f\n", "triangles per frame", drawn.triangles.median(),
              drawn.triangles.at(95), drawn.triangles.worst(), drawn.triangles.mean());
  return 0;
}
