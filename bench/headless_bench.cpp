// Headless game benchmark: the game started on FreeFlight1 as `quenmarsh --headless --scene FreeFlight1` starts it
// (the same session, systems and app overlay, a memory-only settings store, seed 1, 1/60 s frames), then a 60 s
// free flight played through the scripted input, as `--input` plays it: lift-off, forward flight, turns both ways,
// half speed, a strafe, a descent and a climb. It reports:
//   - start-up wall time: project settings, the session (its systems, fonts, skin), the scene load, the first
//     frame (what is built on first use);
//   - the flight's wall time and the simulated seconds per wall second;
//   - per-frame medians (and means) of each phase of the frame: input, fixedUpdate, the fixed-step systems
//     (physics), update with the scheduler, lateUpdate, GUI (onGui and the widgets), render (the null backend),
//     and the rest (end of frame, destructions).
// Run it on one core for figures that compare: taskset -c 3 build/bench/headless_bench
//
//   headless_bench [--seconds S] [--assets DIR]

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSetup.h"
#include "engine/app/AppOverlay.h"
#include "engine/app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/store/Prefs.h"
#include "game/flight/HelicopterController.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The controls show after one second. Started facing west (stored heading 270), where the way is clear.
constexpr const char* kFlight = R"(
1.5  key Space down        # lift-off
4    key W down            # forward at full speed
6    key D down            # a long turn to the right
14   key D up
16   key Space up          # level off
22   key A down            # a turn to the left
30   key A up
32   key W up
32   axis Vertical 0.5     # half speed
36   key E down            # strafe right
40   key E up
42   key LeftShift down    # descend
45   key LeftShift up
45   axis Vertical release
45   key W down
48   key Space down        # climb away, turning right
50   key D down
56   key D up
58   key Space up
)";

enum Phase { kInput, kFixedUpdate, kPhysics, kUpdate, kLateUpdate, kGui, kRender, kRest, kPhaseCount };
constexpr std::array<const char*, kPhaseCount> kPhaseNames = {
    "input (beginFrame: input, widget hit tests)",
    "fixedUpdate (behaviours, all steps)",
    "fixed-step systems (physics, all steps)",
    "update, scheduler, afterUpdate",
    "lateUpdate",
    "GUI (onGui, widgets, draw data)",
    "render (null backend)",
    "rest (destructions, end of frame)",
};

// Clock marks around the phases of a frame. One mark runs before every other system, one after all of them; both
// see every hook, so the time between two marks is one phase's (see World::frame for the order).
class PhaseClock {
 public:
  class Mark final : public qm::System {
   public:
    Mark(PhaseClock& clock, bool first) : clock_(clock), first_(first) {}
    const char* name() const override { return first_ ? "PhaseClockFirst" : "PhaseClockLast"; }
    void beginFrame(qm::World&) override {
      if (!first_) clock_.lap(kInput);
    }
    void fixedStep(qm::World&, float) override { clock_.lap(first_ ? kFixedUpdate : kPhysics); }
    void afterUpdate(qm::World&) override { clock_.lap(kUpdate); }
    void beginGui(qm::World&) override {
      if (first_) clock_.lap(kLateUpdate);
    }
    void endGui(qm::World&) override {
      if (!first_) clock_.lap(kGui);
    }
    void render(qm::World&) override { clock_.lap(first_ ? kRest : kRender); }

   private:
    PhaseClock& clock_;
    bool first_;
  };

  void startFrame() {
    current_.fill(0.0);
    last_ = Clock::now();
  }
  /// Ends the frame; keeps its phase times (ms).
  void endFrame() {
    lap(kRest);
    for (int p = 0; p < kPhaseCount; ++p) series_[static_cast<std::size_t>(p)].push_back(current_[p]);
  }
  const std::vector<double>& series(int phase) const { return series_[static_cast<std::size_t>(phase)]; }

 private:
  void lap(int phase) {
    const Clock::time_point now = Clock::now();
    current_[static_cast<std::size_t>(phase)] += ms(now - last_);
    last_ = now;
  }
  Clock::time_point last_;
  std::array<double, kPhaseCount> current_{};
  std::array<std::vector<double>, kPhaseCount> series_;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double mean(const std::vector<double>& v) {
  double t = 0.0;
  for (double x : v) t += x;
  return v.empty() ? 0.0 : t / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point processStart = Clock::now();
  bench::Setup setup;
  setup.seconds = 60.0f;
  if (!bench::setUp(argc, argv, "headless_bench", setup)) return setup.exit;
  const Clock::time_point projectDone = Clock::now();

  // What App::run sets up for `--headless` before the session.
  qm::Device& device = qm::Device::current();
  device = qm::Device{};
  device.headless = true;
  qm::Random::seed(1);
  qm::installPrefs(qm::SettingsStore());  // memory only: the player's settings stay as they are
  qm::prefs().setInt("tutorial", 0);       // a player past the flying lesson: the map is entered in free flight
  qm::prefs().setFloat("lastroty1", 270.0f);
  qm::InputState::instance().setTouchControls(false);
  std::vector<qm::ScriptedEvent> script;
  std::string error;
  if (!qm::parseInputScript(kFlight, "flight", script, error)) {
    std::fprintf(stderr, "headless_bench: %s\n", error.c_str());
    return 1;
  }

  const Clock::time_point sessionStart = Clock::now();
  qm::GameSession session({setup.assets, false, false});
  qm::World& world = session.world();
  session.input().setScript(std::move(script));
  world.addSystem(std::make_unique<qm::AppOverlay>());
  PhaseClock clock;
  world.insertSystem(0, std::make_unique<PhaseClock::Mark>(clock, true));
  world.addSystem(std::make_unique<PhaseClock::Mark>(clock, false));
  const Clock::time_point sessionDone = Clock::now();
  if (!world.loadSceneNow("FreeFlight1", &error)) {
    std::fprintf(stderr, "headless_bench: cannot load FreeFlight1: %s\n", error.c_str());
    return 1;
  }
  const Clock::time_point sceneDone = Clock::now();
  const float dt = 1.0f / 60.0f;
  clock.startFrame();
  world.frame(dt);
  clock.endFrame();
  const Clock::time_point firstFrameDone = Clock::now();

  const int frames = static_cast<int>(setup.seconds / dt + 0.5f);
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(frames));
  const Clock::time_point flightStart = Clock::now();
  for (int f = 0; f < frames; ++f) {
    const Clock::time_point t0 = Clock::now();
    clock.startFrame();
    world.frame(dt);
    clock.endFrame();
    frameMs.push_back(ms(Clock::now() - t0));
  }
  const double flightMs = ms(Clock::now() - flightStart);

  std::printf("FreeFlight1 headless: start-up, then %.0f s of scripted free flight at 60 frames/s (%d frames)\n",
              setup.seconds, frames);
  if (qm::GameObject* p = world.find("Player")) {
    if (const auto* h = p->getComponent<HelicopterController>()) {
      const qm::Vec3 at = p->transform().position();
      std::printf("end of flight: at (%.0f, %.0f, %.0f), %s, speed %.1f m/s\n", at.x, at.y, at.z,
                  h->IsCrashing ? "crashed" : (h->IsOnGround ? "landed" : "flying"), h->SpeedTotal);
    }
  } else {
    std::printf("end of flight: no helicopter\n");
  }

  std::printf("\n%-46s %10s\n", "start-up (wall, ms)", "");
  std::printf("%-46s %10.1f\n", "project settings", ms(projectDone - processStart));
  std::printf("%-46s %10.1f\n", "session (systems, fonts, skin)", ms(sessionDone - sessionStart));
  std::printf("%-46s %10.1f\n", "scene load", ms(sceneDone - sessionDone));
  std::printf("%-46s %10.1f\n", "first frame", ms(firstFrameDone - sceneDone));
  std::printf("%-46s %10.1f\n", "total", ms(firstFrameDone - processStart));

  std::printf("\n%-46s %10.1f\n", "flight (wall, ms)", flightMs);
  std::printf("%-46s %10.0f\n", "simulated s per wall s", setup.seconds / (flightMs / 1000.0));

  std::printf("\n%-46s %10s %10s\n", "per frame of the flight (ms)", "median", "mean");
  for (int p = 0; p < kPhaseCount; ++p) {
    // The first frame (start-up) is left out of the flight's figures.
    std::vector<double> s(clock.series(p).begin() + 1, clock.series(p).end());
    std::printf("%-46s %10.4f %10.4f\n", kPhaseNames[static_cast<std::size_t>(p)], median(s), mean(s));
  }
  std::printf("%-46s %10.4f %10.4f\n", "whole frame", median(frameMs), mean(frameMs));
  return 0;
}
