/*
 * Turns command-line input into a pilot run: checks mission ids, reads plan files whole for
 * parseFlightPlan and places the task's system in the world. Failures come back as false with a
 * message, leaving the reporting to the caller.
 */
#include "game/pilot/AutopilotSetup.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "game/pilot/AutopilotSystem.h"

namespace autopilot {

bool parseMissionId(const std::string& text, int& id, std::string& error) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The end test rejects trailing characters, as in "12a"; errno catches numbers too large for a
  // long.
  if (text.empty() || end != text.c_str() + text.size() || errno != 0) {
    error = "needs a mission id, a whole number from " + std::to_string(kFirstMission) + " to " +
            std::to_string(kLastMission) + ", got '" + text + "'";
    return false;
  }
  if (v < kFirstMission || v > kLastMission) {
    error = "no mission " + text + ": mission ids run from " + std::to_string(kFirstMission) + " to " +
            std::to_string(kLastMission);
    return false;
  }
  // Written only on success, so a rejected text leaves the caller's id untouched.
  id = static_cast<int>(v);
  return true;
}

std::string sceneOfMission(int id) { return id <= 20 ? "FreeFlight1" : "FreeFlight2"; }

bool loadFlightPlan(const std::string& path, std::vector<PlanLeg>& legs, std::string& error) {
  std::error_code ec;
  // Tested first because on some platforms a folder opens like a file. The error code overload
  // does not throw, and a missing path falls through to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = "'" + path + "' is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read '" + path + "'";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseFlightPlan(text.str(), path, legs, error);
}

void start(qm::World& world, std::unique_ptr<PilotTask> task) {
  world.insertSystem(0, std::make_unique<AutopilotSystem>(std::move(task)));
}

}  // namespace autopilot
