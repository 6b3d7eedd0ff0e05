#include "game/pilot/MissionPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/Partners.h"
#include "game/missions/ManageMission.h"
#include "game/missions/StartMission.h"
#include "game/pilot/MissionBehaviours.h"
#include "game/pilot/PilotControls.h"

namespace {

constexpr float kStartCruiseHeight = 35.0f;  // m above the ground on the way to the start point
constexpr float kStartCruiseSpeed = 32.0f;   // m/s
constexpr float kReadBriefing = 2.0f;        // s on the briefing before go, as a player reads it
constexpr float kAdmireWin = 2.5f;           // s on the win screen before continue
constexpr float kNoBriefing = 8.0f;          // s landed on the start point without a briefing: take off and retry
constexpr float kTemplateLaunch = 10.0f;     // s for a template launched by the command line to be placed

const char* phaseName(MissionPilot::Phase p) {
  switch (p) {
    case MissionPilot::Phase::FindStart: return "looking for the start point";
    case MissionPilot::Phase::ToStart: return "flying to the start point";
    case MissionPilot::Phase::Briefing: return "briefing";
    case MissionPilot::Phase::Flying: return "running";
    case MissionPilot::Phase::WinScreen: return "won";
    case MissionPilot::Phase::Won: return "done";
    case MissionPilot::Phase::Lost: return "lost";
    case MissionPilot::Phase::NoStart: return "cannot start";
  }
  return "?";
}

}  // namespace

MissionPilot::MissionPilot(int missionId, bool loop) : id_(missionId), label_(std::to_string(missionId)), loop_(loop) {}

MissionPilot::MissionPilot(std::string templateName, bool loop)
    : id_(0), template_(std::move(templateName)), label_(template_), loop_(loop) {}

bool MissionPilot::templateRunning(qm::World& world) const {
  const ManageMission* missions = world.findOptionalComponent<ManageMission>("Missions");
  return missions && Config::MissionStep == Config::mstepInGame && missions->runningTemplate == template_ &&
         missions->placedTemplate;
}

bool MissionPilot::finished() const {
  return phase_ == Phase::Won || phase_ == Phase::Lost || phase_ == Phase::NoStart;
}

void MissionPilot::enter(Phase p, const std::string& note) {
  phase_ = p;
  phaseTime_ = 0.0f;
  qm::log::info("autopilot: mission " + label_ + ": " + phaseName(p) + (note.empty() ? "" : " (" + note + ")"));
}

void MissionPilot::findStart(qm::World& world) {
  const qm::GameObject* found = nullptr;
  if (const ManageMission* missions = world.findOptionalComponent<ManageMission>("Missions"))
    for (const qm::Ref<StartMission>& point : missions->allMission)
      if (point && point->ID == id_) {
        found = &point->gameObject();
        break;
      }
  if (!found) {
    qm::log::error("autopilot: mission " + std::to_string(id_) + " has no start point on this map (no StartMission " +
                   "with ID " + std::to_string(id_) + " under \"Missions\")");
    enter(Phase::NoStart);
    return;
  }
  startPoint_ = found->transform().position();
  startLeg_ = 0;
  landedFor_ = 0.0f;
  director_.begin(FlightGoal::takeOff(kStartCruiseHeight));
  enter(Phase::ToStart, found->name());
}

void MissionPilot::toStart(const FlightState& s, PilotControls& controls, float dt) {
  // Already standing on the start point (a retry, or the map's spawn): straight to the landing, which is done.
  if (startLeg_ == 0 && s.onGround && (s.position - startPoint_).length() < 6.0f) {
    startLeg_ = 2;
    director_.begin(FlightGoal::land(startPoint_));
  }
  controls.hold(director_.steer(s, dt));
  if (director_.status() != ManoeuvreStatus::Done) return;
  if (startLeg_ == 0) {
    startLeg_ = 1;
    director_.begin(FlightGoal::cruise(startPoint_, kStartCruiseHeight, kStartCruiseSpeed));
  } else if (startLeg_ == 1) {
    startLeg_ = 2;
    director_.begin(FlightGoal::land(startPoint_));
  } else if ((landedFor_ += dt) > kNoBriefing) {
    // Down, but the start point did not take it (landed beside its volume): lift off and land again.
    qm::log::warning("autopilot: mission " + std::to_string(id_) + ": no briefing after landing; trying again");
    startLeg_ = 0;
    landedFor_ = 0.0f;
    director_.begin(FlightGoal::takeOff(15.0f));
  }
}

void MissionPilot::flyMission(qm::World& world, const FlightState& s, PilotControls& controls, float dt) {
  const MissionBehaviour& how = behaviourForType(Config::currentMISSION.Type);
  // What is worth taking on the way comes first (a star the mission counts), then the end pad: once it blinks, the
  // mission ends on it.
  qm::GameObject* aside = how.aside ? how.aside(world, s.position) : nullptr;
  qm::GameObject* pad = world.find("EndMission");
  const auto blinker = qm::PartnerRef<EndPadBlinker>::on(pad);
  if (!aside && pad && blinker && blinker->warning()) {
    if (!landingOnPad_ || target_.get() != pad) {
      landingOnPad_ = true;
      target_ = pad;
      director_.begin(FlightGoal::land(pad->transform().position()));
    }
    director_.retarget(pad->transform().position());
    controls.hold(director_.steer(s, dt));
    return;
  }
  landingOnPad_ = false;
  if (!writer_) writer_ = world.findOptionalPartner<MissionWriter>("Main Camera");
  qm::GameObject* target = aside ? aside : writer_ ? writer_->radarTargetObject() : nullptr;
  if (!target) {
    // Nothing to fly at yet (an intro, a pause in the text): hold where it is.
    if (target_ || director_.goal().kind != Manoeuvre::Hover) {
      target_ = nullptr;
      FlightGoal g = FlightGoal::hover(s.position, 20.0f);
      director_.begin(g);
    }
    controls.hold(director_.steer(s, dt));
    return;
  }
  if (target_.get() != target) {
    target_ = target;
    director_.begin(how.approach(*target));
  } else if (director_.goal().kind != Manoeuvre::Ring) {
    // A moving target (the car, the boat, the person walking), or a mark the mission has just shown (the rescue's
    // hover ring): the behaviour says again where to be.
    const FlightGoal again = how.approach(*target);
    if (again.kind != director_.goal().kind || again.height != director_.goal().height)
      director_.begin(again);
    else
      director_.retarget(again.point, again.velocity);
  }
  controls.hold(director_.steer(s, dt));
  sincePress_ += dt;
  if (Config::Step == Config::stepInGame && how.press(director_, s, sincePress_)) {
    controls.pressSecondButton();
    sincePress_ = 0.0f;
  }
}

void MissionPilot::frame(qm::World& world, PilotControls& controls, float dt) {
  if (finished()) return;
  phaseTime_ += dt;
  FlightState s;
  if (!FlightState::read(world, s)) return;
  if (s.crashed && phase_ != Phase::Lost && Config::Step == Config::stepFinFailed) {
    controls.release();
    enter(Phase::Lost, "crashed");
    return;
  }
  // Out of fuel, the game stands still behind the refuel panel: its refuel button, as a player would press it.
  if (!fuel_) fuel_ = world.findOptionalPartner<FuelGauge>("Instruments");
  if (fuel_ && fuel_->FillFuelCL() < 0.0f) {
    controls.release();
    controls.clickButton(world, "Instruments", "finishAdd");
    return;
  }
  switch (phase_) {
    case Phase::FindStart:
      if (!template_.empty()) {
        if (templateRunning(world)) {
          target_ = nullptr;
          sincePress_ = 99.0f;
          director_.begin(FlightGoal::hover(s.position, 20.0f));
          enter(Phase::Flying, behaviourForType(Config::currentMISSION.Type).name);
        } else if (phaseTime_ > kTemplateLaunch) {
          qm::log::error("autopilot: mission template " + template_ + " did not start (see the log above)");
          enter(Phase::NoStart);
        }
        break;
      }
      // The manager has placed the helicopter and shown the controls.
      if (!Config::controlsLive()) break;
      if (Config::MissionStep == Config::mstepInGame) {
        // A new player's first entry starts the flying lesson at once, without a start point or a briefing.
        if (Config::currentMISSION.Id == id_) {
          target_ = nullptr;
          sincePress_ = 99.0f;
          director_.begin(FlightGoal::hover(s.position, 20.0f));
          enter(Phase::Flying, std::string(behaviourForType(Config::currentMISSION.Type).name) + ", started directly");
        } else if (phaseTime_ > kReadBriefing) {
          // Another mission runs: left through the pause menu's abort, as a player in a hurry would.
          qm::log::info("autopilot: mission " + std::to_string(id_) + ": leaving mission " +
                        std::to_string(Config::currentMISSION.Id) + " first");
          controls.clickButton(world, "Missions", "onClickAbortMission");
          phaseTime_ = 0.0f;
        }
        break;
      }
      findStart(world);
      break;
    case Phase::ToStart:
      if (Config::Step == Config::stepLoadingMission) {
        controls.release();
        enter(Phase::Briefing);
        break;
      }
      toStart(s, controls, dt);
      break;
    case Phase::Briefing:
      if (Config::MissionStep == Config::mstepInGame) {
        target_ = nullptr;
        sincePress_ = 99.0f;
        director_.begin(FlightGoal::hover(s.position, 20.0f));
        enter(Phase::Flying, behaviourForType(Config::currentMISSION.Type).name);
      } else if (phaseTime_ >= kReadBriefing && Config::Step == Config::stepLoadingMission) {
        // Enter takes the go button once the briefing shows it (a few seconds in); tried again each half second.
        controls.pressEnter();
        phaseTime_ = kReadBriefing - 0.5f;
      }
      break;
    case Phase::Flying:
      if (Config::Step == Config::stepWinMission) {
        controls.release();
        enter(Phase::WinScreen, std::to_string(Config::winNbStar) + " stars");
      } else if (Config::Step == Config::stepFinFailed) {
        controls.release();
        enter(Phase::Lost);
      } else {
        flyMission(world, s, controls, dt);
      }
      break;
    case Phase::WinScreen:
      if (Config::Step != Config::stepWinMission) {
        // The continue button took it: back in free flight.
        if (loop_ && template_.empty())
          enter(Phase::FindStart, "again");
        else
          enter(Phase::Won);
      } else if (phaseTime_ >= kAdmireWin) {
        controls.pressEnter();  // the win screen's continue, once it shows
        phaseTime_ = kAdmireWin - 0.5f;
      }
      break;
    case Phase::Won:
    case Phase::Lost:
    case Phase::NoStart: break;
  }
}
