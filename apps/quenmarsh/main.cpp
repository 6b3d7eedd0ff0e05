// Quenmarsh: the helicopter mission game.
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/DataErrors.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionRecord.h"
#include "game/pilot/AutopilotSetup.h"
#include "game/pilot/FlightPlan.h"
#include "game/pilot/MissionPilot.h"

namespace {

// What the test pilot's options asked for; read once the world exists.
// The --autopilot value that has the pilot fly the template of --mission-template.
constexpr const char* kPilotTemplate = "template";

// One instance is shared by the option callbacks, which fill it, and by optionsParsed and
// worldReady, which read it. The defaults stand for an option that was not given, so a mission id
// of 0 or an empty plan starts no pilot.
struct PilotRequest {
  int missionId = 0;
  std::string missionTemplate;  // a template played by its name (--mission-template)
  bool pilotTemplate = false;   // the pilot flies that template (--autopilot template)
  std::vector<PlanLeg> plan;
};

// A template asked for on the command line is taken by the first flying map's mission manager as it starts; a first
// scene without one (a menu, a map without missions) would drop it without a word.
class TemplateLaunchWatch final : public qm::System {
 public:
  const char* name() const override { return "mission template launch"; }
  // Each scene load restarts the count, so the wait runs from the latest scene. done_ is kept, so
  // the check is spent once per run and not once per scene.
  void sceneLoaded(qm::World&, const std::string& sceneName) override {
    scene_ = sceneName;
    frames_ = 0;
  }
  // Frames are counted only while a scene is loaded and the check is still open: the first 119
  // calls return, the 120th goes on.
  void endFrame(qm::World&) override {
    // The map's manager starts once the helicopter is in, a few frames after the scene.
    if (done_ || scene_.empty() || ++frames_ < kFramesToStart) return;
    done_ = true;
    // A mission manager that took the template has emptied this name, so a name still here after
    // the wait means that none did.
    if (!ManageMission::commandLineTemplate.empty())
      qm::reportDataError("mission template '" + ManageMission::commandLineTemplate + "' cannot be launched: scene '" +
                          scene_ + "' has no mission manager (\"Missions\" of a flying map)");
  }

 private:
  static constexpr int kFramesToStart = 120;
  std::string scene_;
  int frames_ = 0;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  qm::GameDescription game;
  game.bootScene = "Boot";
  game.configRecord = "config";
  game.playerObject = "Player";
  game.playerComponent = "HelicopterController";
  game.languages = FPLocalization::LanguageNames();

  // Each callback captures its own copy of the pointer, so they all work on the same request and
  // it lives as long as any of them.
  auto request = std::make_shared<PilotRequest>();
  game.options.push_back(
      {"--autopilot", "MISSION",
       "the test pilot plays this mission: its id (1..41), or 'template' for the template of --mission-template",
       [request](const std::string& value, std::string& scene, std::string& error) {
         // The comma expression stores the message and returns false. This catches a plan given
         // before --autopilot; the --flight-plan callback catches the opposite order.
         if (!request->plan.empty()) return error = "cannot be used with --flight-plan", false;
         // Compared before the id parser sees the value, since this word is not a number.
         if (value == kPilotTemplate) {
           request->pilotTemplate = true;
           if (scene.empty()) scene = "FreeFlight1";
           return true;
         }
         if (!autopilot::parseMissionId(value, request->missionId, error)) {
           error += " (or '" + std::string(kPilotTemplate) + "' with --mission-template NAME)";
           return false;
         }
         // A mission id decides the scene and replaces one already set, while the other options
         // here fill in FreeFlight1 only when none is set.
         scene = autopilot::sceneOfMission(request->missionId);
         return true;
       }});
  game.options.push_back({"--mission-template", "NAME",
                          "starts the template Missions/NAME as the running mission from free flight (its root "
                          "declares its MissionRecord; see README)",
                          [request](const std::string& value, std::string& scene, std::string& error) {
                            if (!MissionRecord::validName(value, error)) return false;
                            request->missionTemplate = value;
                            if (scene.empty()) scene = "FreeFlight1";
                            return true;
                          }});
  game.options.push_back({"--flight-plan", "FILE", "the test pilot flies this plan (see README)",
                          [request](const std::string& value, std::string& scene, std::string& error) {
                            if (request->missionId != 0 || request->pilotTemplate)
                              return error = "cannot be used with --autopilot", false;
                            if (!autopilot::loadFlightPlan(value, request->plan, error)) return false;
                            if (scene.empty()) scene = "FreeFlight1";
                            return true;
                          }});
  // These rules need both options, so they wait until the whole command line is read and hold in
  // either order. For example, --autopilot 4 with a template name is refused, while a template
  // name alone passes and starts no pilot.
  game.optionsParsed = [request](std::string& error) {
    if (request->pilotTemplate && request->missionTemplate.empty())
      return error = "--autopilot template: needs --mission-template NAME, the template to play", false;
    if (request->missionId != 0 && !request->missionTemplate.empty())
      return error = "--mission-template cannot be used with --autopilot MISSION_ID", false;
    return true;
  };
  // At most one pilot is started, the template's first, then the mission's, then the plan's. A
  // template name can go with a flight plan: the name is handed to the manager and the plan is
  // flown. The plan is moved out of the request, so it serves a single call.
  game.worldReady = [request](qm::World& world, bool headless) {
    ManageMission::commandLineTemplate = request->missionTemplate;
    if (!request->missionTemplate.empty()) world.addSystem(std::make_unique<TemplateLaunchWatch>());
    if (request->pilotTemplate)
      autopilot::start(world, std::make_unique<MissionPilot>(request->missionTemplate, !headless));
    else if (request->missionId != 0)
      autopilot::start(world, std::make_unique<MissionPilot>(request->missionId, !headless));
    else if (!request->plan.empty())
      autopilot::start(world, std::make_unique<FlightPlanRun>(std::move(request->plan)));
  };
  return qm::App::run(argc, argv, game);
}
