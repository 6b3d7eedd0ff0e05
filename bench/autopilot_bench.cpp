// Autopilot benchmark: mission 4 (the first checkpoint course) played headless by the test pilot from the main pad
// to its win screen, as `quenmarsh --headless --autopilot 4` plays it (the same session, a memory-only settings
// store of a player past the flying lesson, seed 1, 1/60 s frames). It reports the simulated seconds per wall second over the whole run, the frames,
// and how far the mission got (the pilot's last phase); the run stops when the pilot is done or after --seconds of
// game time (default 300). On a map without the mission's start point the pilot stops at once and says so.
// Run it on one core for figures that compare: taskset -c 3 build/bench/autopilot_bench
//
//   autopilot_bench [--seconds S] [--assets DIR]

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSetup.h"
#include "engine/app/AppOverlay.h"
#include "engine/app/GameSession.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/InputState.h"
#include "engine/math/Random.h"
#include "engine/store/Prefs.h"
#include "game/pilot/AutopilotSetup.h"
#include "game/pilot/MissionPilot.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMission = 4;

const char* phaseName(MissionPilot::Phase p) {
  switch (p) {
    case MissionPilot::Phase::FindStart: return "still looking for the start point";
    case MissionPilot::Phase::ToStart: return "on the way to the start point";
    case MissionPilot::Phase::Briefing: return "on the briefing";
    case MissionPilot::Phase::Flying: return "flying the mission";
    case MissionPilot::Phase::WinScreen: return "on the win screen";
    case MissionPilot::Phase::Won: return "won";
    case MissionPilot::Phase::Lost: return "lost";
    case MissionPilot::Phase::NoStart: return "no start point on the map";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  bench::Setup setup;
  setup.seconds = 300.0f;
  if (!bench::setUp(argc, argv, "autopilot_bench", setup)) return setup.exit;

  qm::Device& device = qm::Device::current();
  device = qm::Device{};
  device.headless = true;
  qm::Random::seed(1);
  qm::installPrefs(qm::SettingsStore());  // memory only: the player's settings stay as they are
  // A player who has had the flying lesson, so the run is mission 4 alone (a new player's first entry starts the
  // lesson, which the pilot would first leave).
  qm::prefs().setInt("tutorial", 0);
  qm::InputState::instance().setTouchControls(false);

  qm::GameSession session({setup.assets, false, false});
  qm::World& world = session.world();
  world.addSystem(std::make_unique<qm::AppOverlay>());
  auto pilot = std::make_unique<MissionPilot>(kMission, false);
  MissionPilot& mission = *pilot;
  autopilot::start(world, std::move(pilot));
  const std::string scene = autopilot::sceneOfMission(kMission);
  std::string error;
  if (!world.loadSceneNow(scene, &error)) {
    std::fprintf(stderr, "autopilot_bench: cannot load %s: %s\n", scene.c_str(), error.c_str());
    return 1;
  }

  const float dt = 1.0f / 60.0f;
  const int maxFrames = static_cast<int>(setup.seconds / dt + 0.5f);
  int frames = 0;
  const Clock::time_point start = Clock::now();
  while (frames < maxFrames && !mission.finished()) {
    world.frame(dt);
    ++frames;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double simulated = frames * static_cast<double>(dt);
  std::printf("mission %d flown by the autopilot on %s: %s after %.1f s of game time (%d frames)\n", kMission,
              scene.c_str(), phaseName(mission.phase()), simulated, frames);
  std::printf("wall time %.3f s, %.1f simulated seconds per wall second\n", wall, wall > 0.0 ? simulated / wall : 0.0);
  return 0;
}
