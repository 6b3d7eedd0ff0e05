#pragma once
// A small world for the checkpoint-course and tutorial tests: the game's project settings, real physics, silent
// audio, the English texts, stand-ins for the HUD writer ("Main Camera"), the control layout ("GuiControl") and the
// end pad's blinker ("EndMission"), a course built in code and a box on the player's layer to fly it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MissionFakes.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"

class CheckMain;
class CheckWarn;

namespace coursetest {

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
  missiontest::WriterFake* writer_ = nullptr;
  missiontest::BlinkerFake* pad_ = nullptr;
  missiontest::ControlsFake* controls_ = nullptr;
  CheckMain* main_ = nullptr;
  qm::GameObject* probe_ = nullptr;
  CheckWarn* lastRing_ = nullptr;
  std::string savedTextRoot_;
};

}  // namespace coursetest
