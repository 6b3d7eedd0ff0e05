#pragma once
// The small flying world of the mission tests: the flight tests' world with the recording stand-ins on the objects
// the missions look for ("Missions", "Main Camera", "GuiControl", "EndMission"), the English texts on request, and
// helpers to build a mission's objects in code.

#include <string>

#include "../flight/FlightWorld.h"
#include "MissionFakes.h"

class HelicopterController;

namespace qm {
class BoxCollider;
}

namespace missiontest {

class MissionWorld : public flighttest::FlightWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// The game's English texts on "Localization" (until the test ends).
  void englishTexts();
  /// A new object `name` under `parent`, at world position `position` (m).
  qm::GameObject& child(qm::GameObject& parent, const std::string& name, const qm::Vec3& position);
  /// A box collider of `size` (m) on `o`, a trigger volume unless `trigger` is false.
  qm::BoxCollider& volume(qm::GameObject& o, const qm::Vec3& size, bool trigger = true);
  /// Moves the helicopter (heli_) to `p` at rest; the triggers report at the next physics step.
  void teleport(const qm::Vec3& p);

  FlowFake* flow_ = nullptr;              ///< on "Missions"
  WriterFake* text_ = nullptr;            ///< on "Main Camera"
  ControlsFake* gui_ = nullptr;           ///< on "GuiControl"
  BlinkerFake* blinker_ = nullptr;        ///< on "EndMission"
  HelicopterController* heli_ = nullptr;  ///< the test's helicopter, once it makes one

 private:
  bool texts_ = false;
  std::string savedTextRoot_;
};

}  // namespace missiontest
