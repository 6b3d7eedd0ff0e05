#pragma once
// A small world for the checkpoint-course and tutorial tests: the game's project settings, real physics, silent
// audio, the English texts, stand-ins for the HUD writer ("Main Camera"), the control layout ("GuiControl") and the
// end pad's blinker ("EndMission"), a course built in code and a box on the player's layer to fly it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "game/missions/MissionPartners.h"

class CheckMain;
class CheckWarn;

namespace coursetest {

/// The HUD writer as the missions see it: what it was last told.
class FakeWriter : public qm::Behaviour, public MissionWriter {
 public:
  std::string topLeft;
  int topLeftColor = -1;
  bool topLeftRadar = false;
  std::vector<std::string> instructions;  ///< every InstructionMsg text, in order
  int instructionBegins = 0;
  int instructionEnds = 0;
  qm::GameObject* radar = nullptr;

  void ecrireTopLeft(const std::string& msg, int color, bool showRadar) override {
    topLeft = msg;
    topLeftColor = color;
    topLeftRadar = showRadar;
  }
  void ecrireLimit(bool, const std::string&) override {}
  void InstructionMsg(const std::string& msg, float, float) override { instructions.push_back(msg); }
  void EndInstruction() override { ++instructionEnds; }
  void InstructionBegin() override { ++instructionBegins; }
  void ecrireMission(const std::string&, int) override {}
  void clearFailedExplication() override {}
  void changeTextFin() override {}
  void setRadarTarget(qm::GameObject* target) override { radar = target; }
  qm::GameObject* radarTargetObject() const override { return radar; }
  bool instructionActive() const override { return !instructions.empty(); }
};

/// The end pad's blinker: armed or not.
class FakeBlinker : public qm::Behaviour, public EndPadBlinker {
 public:
  bool on = false;
  void setWarning(bool w) override { on = w; }
  bool warning() const override { return on; }
};

/// The control layout: which pads show, where they are.
class FakeControls : public qm::Behaviour, public MissionControls {
 public:
  std::map<Pad, bool> shown{{Pad::Left, true}, {Pad::Right, true}, {Pad::Center, true}};
  void showAllControls(bool) override {}
  void RefreshSecondBTTexture(bool) override {}
  void showPad(Pad pad, bool show) override { shown[pad] = show; }
  qm::Vec2 padPosition(Pad pad) const override {
    return pad == Pad::Left ? qm::Vec2{40, 500} : pad == Pad::Right ? qm::Vec2{1000, 500} : qm::Vec2{600, 300};
  }
  float buttonSize() const override { return 80.0f; }
  void showSecondButton(bool) override {}
};

class CourseWorld : public testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;  ///< s; a binary fraction, so clock sums are exact

  void SetUp() override;
  void TearDown() override;

  void frames(int n, float dt = kFrame);
  /// The catalogue record the course runs under.
  static void runAs(int type, float star3, float star2);

  /// "Mission" with a CheckMain; call before adding rings.
  CheckMain& mission();
  /// A ring of radius 5 m facing +z at `at`, a child of "Mission", with a touchable rim at its top; `grand` adds a
  /// child "torusgrand" with its own renderer. Rings are chained in the order they are made.
  CheckWarn& ring(const std::string& name, const qm::Vec3& at, bool grand = false);
  /// A marked object (a cone's volume) under "Mission".
  qm::GameObject& cone(const qm::Vec3& at);
  /// The helicopter stand-in on layer 8: a kinematic box body, 2 m a side.
  qm::GameObject& probe();
  /// Puts the probe at `at` and runs two frames (the trigger reports at the next physics step).
  void flyTo(const qm::Vec3& at);

  std::unique_ptr<qm::World> world_;
  FakeWriter* writer_ = nullptr;
  FakeBlinker* pad_ = nullptr;
  FakeControls* controls_ = nullptr;
  CheckMain* main_ = nullptr;
  qm::GameObject* probe_ = nullptr;
  CheckWarn* lastRing_ = nullptr;
  std::string savedTextRoot_;
};

}  // namespace coursetest
