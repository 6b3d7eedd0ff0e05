#pragma once
// The test pilot playing one mission as a player would: it finds the mission's start point (the StartMission
// under "Missions" whose ID is the mission's id), flies there and lands on it, waits for the briefing and presses
// its go button, then flies the mission by its type (MissionBehaviours) toward what the HUD arrow points at
// (MissionWriter::radarTargetObject on "Main Camera"), landing on the end pad ("EndMission") once its blinker
// warns, and presses the second button when its type asks. On the win screen it presses continue. Headless it
// then stops; in a window it starts over, as an attract mode.
//
// A mission template played by its name (--mission-template NAME --autopilot template) has no start point: the
// command line launches it from free flight, and the pilot takes over once it runs (it gives up when it does not start
// within a few seconds); after its win it is done, in a window too.
//
// The log tells the story: "autopilot: mission 4: briefing", "... running (checkpoint rings)", "... won, 2 stars",
// "... lost", or why it cannot start ("no start point with ID 4 on this map"); a template goes by its name
// ("autopilot: mission AnimalWolves: running (herding)").

#include <string>

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionPartners.h"
#include "game/pilot/FlightDirector.h"
#include "game/pilot/GroundProbe.h"
#include "game/pilot/PilotTask.h"

namespace qm {
class GameObject;
}

class MissionPilot final : public PilotTask {
 public:
  enum class Phase { FindStart, ToStart, Briefing, Flying, WinScreen, Won, Lost, NoStart };

  MissionPilot(int missionId, bool loop);
  /// The mission template `templateName`, launched by the command line.
  MissionPilot(std::string templateName, bool loop);
  void frame(qm::World& world, PilotControls& controls, float dt) override;
  bool finished() const override;
  Phase phase() const { return phase_; }

 private:
  void findStart(qm::World& world);
  void toStart(const FlightState& s, PilotControls& controls, float dt);
  void flyMission(qm::World& world, const FlightState& s, PilotControls& controls, float dt);
  void enter(Phase p, const std::string& note = {});

  bool templateRunning(qm::World& world) const;

  int id_;
  std::string template_;  // the template played by its name; empty for a catalogue mission
  std::string label_;     // how the log names the mission
  bool loop_;
  Phase phase_ = Phase::FindStart;
  WorldGroundProbe ground_;
  FlightDirector director_{ground_};
  qm::Vec3 startPoint_;
  int startLeg_ = 0;                // 0 take-off, 1 cruise, 2 landing
  float phaseTime_ = 0.0f;          // s in the current phase
  float landedFor_ = 0.0f;          // s standing on the start point
  float sincePress_ = 99.0f;        // s since the second button was last pressed
  qm::Ref<qm::GameObject> target_;  // what the current manoeuvre flies at
  bool landingOnPad_ = false;
  qm::PartnerRef<MissionWriter> writer_;
  qm::PartnerRef<FuelGauge> fuel_;  // the instrument board on "Instruments": its tank
};
