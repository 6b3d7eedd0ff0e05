#pragma once
// Recording stand-ins for the mission framework's partners, for tests that build the missions' world in code: the
// mission manager on "Missions", the HUD text writer on "Main Camera", the control layout on "GuiControl", the end
// pad's blinker on "EndMission" and the three mission screens. Each keeps what it was told, for the test to check;
// none does anything else.

#include <map>
#include <string>
#include <vector>

#include "../flight/FlightWorld.h"
#include "engine/core/Behaviour.h"
#include "game/missions/MissionPartners.h"

namespace missiontest {

/// The mission manager as the controllers call it: every call, by its name.
class FlowFake : public qm::Behaviour, public MissionFlow, public flighttest::CallRecorder {
 public:
  void WinMission() override { calls.push_back("WinMission"); }
  void LostMission() override { calls.push_back("LostMission"); }
  void HomeClickClear() override { calls.push_back("HomeClickClear"); }
};

/// The HUD text writer: every objective line, the last one's parts, the instruction panel's texts and state.
class WriterFake : public qm::Behaviour, public MissionWriter {
 public:
  struct Line {
    std::string text;
    int color;
    bool radar;
  };
  std::vector<Line> lines;  ///< every ecrireTopLeft, in order
  std::string objective;    ///< the last objective line ("" before one)
  int objectiveColor = -1;  ///< its colour code (-1 before one)
  bool objectiveRadar = false;
  std::vector<std::string> instructions;  ///< every InstructionMsg text, in order
  int instructionBegins = 0;
  int instructionEnds = 0;
  bool panelUp = false;  ///< an instruction shows (from InstructionMsg until EndInstruction)
  qm::GameObject* radar = nullptr;

  void ecrireTopLeft(const std::string& msg, int color, bool showRadar) override;
  void ecrireLimit(bool, const std::string&) override {}
  void InstructionMsg(const std::string& msg, float, float) override;
  void EndInstruction() override;
  void InstructionBegin() override { ++instructionBegins; }
  void ecrireMission(const std::string&, int) override {}
  void clearFailedExplication() override {}
  void changeTextFin() override {}
  void setRadarTarget(qm::GameObject* target) override { radar = target; }
  qm::GameObject* radarTargetObject() const override { return radar; }
  bool instructionActive() const override { return panelUp; }
};

/// The in-flight control layout: what shows, the second button's pictures, where the pads are.
class ControlsFake : public qm::Behaviour, public MissionControls {
 public:
  bool controlsShown = true;
  bool secondButtonShown = true;
  std::vector<bool> pictures;  ///< RefreshSecondBTTexture arguments, in order
  std::map<Pad, bool> padShown{{Pad::Left, true}, {Pad::Right, true}, {Pad::Center, true}};

  void showAllControls(bool show) override { controlsShown = show; }
  void RefreshSecondBTTexture(bool on) override { pictures.push_back(on); }
  void showPad(Pad pad, bool show) override { padShown[pad] = show; }
  /// Left (40, 500), right (1000, 500), centre (600, 300) px.
  qm::Vec2 padPosition(Pad pad) const override;
  float buttonSize() const override { return 80.0f; }
  void showSecondButton(bool show) override { secondButtonShown = show; }
};

/// The end pad's blinker: armed or not.
class BlinkerFake : public qm::Behaviour, public EndPadBlinker {
 public:
  bool on = false;
  void setWarning(bool w) override { on = w; }
  bool warning() const override { return on; }
};

/// The briefing screen: "show0", "hide1"... (shown or hidden, then the type).
class LoadingScreenFake : public qm::Behaviour, public LoadingScreen, public flighttest::CallRecorder {
 public:
  void showLoadingMission(bool act, int type) override;
};

/// The win screen: "show" or "hide" per call.
class WinScreenFake : public qm::Behaviour, public WinScreen, public flighttest::CallRecorder {
 public:
  void showWin(bool act) override { calls.push_back(act ? "show" : "hide"); }
};

/// The lost screen: "show" or "hide" per call.
class LostScreenFake : public qm::Behaviour, public LostScreen, public flighttest::CallRecorder {
 public:
  void showLost(bool act) override { calls.push_back(act ? "show" : "hide"); }
};

}  // namespace missiontest
