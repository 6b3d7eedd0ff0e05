// Quenmarsh: the helicopter mission game.
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "game/localization/FPLocalization.h"
#include "game/pilot/AutopilotSetup.h"
#include "game/pilot/FlightPlan.h"
#include "game/pilot/MissionPilot.h"

namespace {

// What the test pilot's options asked for; read once the world exists.
struct PilotRequest {
  int missionId = 0;
  std::vector<PlanLeg> plan;
};

}  // namespace

int main(int argc, char** argv) {
  qm::GameDescription game;
  game.bootScene = "Boot";
  game.configRecord = "config";
  game.playerObject = "Player";
  game.playerComponent = "HelicopterController";
  game.languages = FPLocalization::LanguageNames();

  auto request = std::make_shared<PilotRequest>();
  game.options.push_back({"--autopilot", "MISSION_ID", "the test pilot plays this mission (1..41)",
                          [request](const std::string& value, std::string& scene, std::string& error) {
                            if (!request->plan.empty()) return error = "cannot be used with --flight-plan", false;
                            if (!autopilot::parseMissionId(value, request->missionId, error)) return false;
                            scene = autopilot::sceneOfMission(request->missionId);
                            return true;
                          }});
  game.options.push_back({"--flight-plan", "FILE", "the test pilot flies this plan (see README)",
                          [request](const std::string& value, std::string& scene, std::string& error) {
                            if (request->missionId != 0) return error = "cannot be used with --autopilot", false;
                            if (!autopilot::loadFlightPlan(value, request->plan, error)) return false;
                            if (scene.empty()) scene = "FreeFlight1";
                            return true;
                          }});
  game.worldReady = [request](qm::World& world, bool headless) {
    if (request->missionId != 0)
      autopilot::start(world, std::make_unique<MissionPilot>(request->missionId, !headless));
    else if (!request->plan.empty())
      autopilot::start(world, std::make_unique<FlightPlanRun>(std::move(request->plan)));
  };
  return qm::App::run(argc, argv, game);
}
