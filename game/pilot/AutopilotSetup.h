#pragma once
// Setting up a run flown by the test pilot, from the program's command line:
//   --autopilot MISSION_ID   play mission MISSION_ID (1..41) from its start point to its win screen; the run
//                            starts on the mission's map (ids 1-20 FreeFlight1, 21-41 FreeFlight2) unless --scene
//                            says otherwise
//   --autopilot template     with --mission-template NAME: play that template, launched from free flight
//   --flight-plan FILE       fly the plan in FILE (FlightPlan.h); starts on FreeFlight1 unless --scene says otherwise
// Headless runs are reproducible (fixed frame time and seed); in a window the mission pilot starts over after each
// win, as an attract mode.

#include <memory>
#include <string>
#include <vector>

#include "game/pilot/FlightPlan.h"
#include "game/pilot/PilotTask.h"

namespace qm {
class World;
}

namespace autopilot {

inline constexpr int kFirstMission = 1;
inline constexpr int kLastMission = 41;

/// The mission id in `text`: a whole number from 1 to 41. False with the reason in `error`.
bool parseMissionId(const std::string& text, int& id, std::string& error);
/// The map a mission is flown on.
std::string sceneOfMission(int id);
/// Reads and parses a flight plan file. False with the reason in `error`.
bool loadFlightPlan(const std::string& path, std::vector<PlanLeg>& legs, std::string& error);
/// Puts the pilot with `task` first into the world's frame.
void start(qm::World& world, std::unique_ptr<PilotTask> task);

}  // namespace autopilot
