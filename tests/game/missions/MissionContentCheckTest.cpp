// The content check of mission templates on a small folder in which each template breaks one rule
// (tests/data/missioncheck), with stand-in controller, pad and start-point types so that the rules, not the game's
// classes, are under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Config.h"
#include "game/missions/InitMissions.h"
#include "game/missions/MissionContentCheck.h"
#include "game/missions/MissionController.h"
#include "support/GameProject.h"

namespace {
class FakeRescue : public qm::Behaviour {};
class FakeCourse : public qm::Behaviour {};
class FakePad : public qm::Behaviour {};
class FakeBlinker : public qm::Behaviour {};
class FakeStart : public qm::Behaviour {
 public:
  int ID = 1;
};
class FakeHerd : public MissionController {};
}  // namespace
QM_COMPONENT(FakeRescue, qm::Behaviour) {}
QM_COMPONENT(FakeCourse, qm::Behaviour) {}
QM_COMPONENT(FakePad, qm::Behaviour) {}
QM_COMPONENT(FakeBlinker, qm::Behaviour) {}
QM_COMPONENT(FakeStart, qm::Behaviour) { type.field("ID", &FakeStart::ID); }
QM_COMPONENT(FakeHerd, MissionController) {}

namespace {

std::vector<OneMission> catalogue() {
  std::vector<OneMission> all(InitMissions::kMissionCount);
  for (int i = 0; i < InitMissions::kMissionCount; ++i) all[static_cast<std::size_t>(i)].Id = i + 1;
  for (int id : {4, 8, 19}) all[static_cast<std::size_t>(id - 1)].Type = Config::typeCheckpoint;
  for (int id : {2, 15, 16}) all[static_cast<std::size_t>(id - 1)].Type = Config::typeRescueHeli;
  all[0].Type = Config::typeTutorial;
  return all;
}

MissionCheckRules rules() {
  MissionCheckRules r = MissionCheckRules::game();
  r.kinds = {{"FakeRescue", {Config::typeRescueHeli}},
             {"FakeCourse", {Config::typeCheckpoint, Config::typeTutorial}},
             {"FakeHerd", {Config::typeBirds}}};
  r.padComponents = {"FakePad", "FakeBlinker"};
  r.startPointComponent = "FakeStart";
  return r;
}

class MissionContentCheckTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(qm::test::installGameProject()); }
  void TearDown() override { qm::ProjectSettings::install(qm::ProjectSettings()); }
  qm::AssetDatabase db_{std::string(QM_TEST_ASSETS) + "/missioncheck"};
};

TEST_F(MissionContentCheckTest, EachBrokenRuleIsReportedOnceWithItsPlace) {
  const std::vector<std::string> problems = checkMissionContent(db_, catalogue(), rules());
  const std::string t = "templates/Missions/";
  const std::string expected[] = {
      // a controller of another kind than the record's
      t + "M4.json: M4/Mission: FakeRescue runs missions of type 34, but the catalogue makes mission 4 type 5",
      // a kind that finishes on a pad, without one
      t + "M15.json: M15: missions of type 34 finish on an end pad: no 'EndMission'",
      // the root named after another mission
      t + "M16.json: M61: the root object is named 'M16' after its file",
      // a landmark the map does not have
      t + "M16.json: M61/Boat: no landmark or pad 'Atlantis' on map 1",
      // a pad without its blinker
      t + "M1.json: M1/EndMission: the end pad has no FakeBlinker",
      // a Mission object without a controller
      t + "M19.json: M19/Mission: no mission controller (a kind of the controller table)",
      // no Mission object
      t + "M8.json: M8: no child 'Mission' carrying the controller",
      // an id outside the catalogue
      t + "M99.json: mission 99 has no catalogue record",
      // a file that does not build is named, not crashed on
      t + "M9.json: does not build, so its mission content is not checked",
      // a file that is neither a mission nor a start-point set, nor played by its name
      t + "Spare.json: not a mission template name",
      // played by its name: a record with a catalogue mission's id; a second template with the same id, placed
      // from a landmark its record's map does not have
      t + "HerdA.json: HerdA: record Id 4 is a catalogue mission's",
      t + "HerdC.json: HerdC: record Id 150 is also HerdB's",
      t + "HerdC.json: HerdC/Mission: no landmark or pad 'World/Landmarks/Moon' on map 1",
      // start points: twice the same id, an id outside the catalogue, an id of the other map, an unknown landmark
      t + "StartPoints1.json: StartPoints1/StartPoint3b: a second start point of mission 3 (the first is "
          "StartPoints1/StartPoint3)",
      t + "StartPoints1.json: StartPoints1/StartPoint77: start point of mission 77, which the catalogue does not have",
      t + "StartPoints1.json: StartPoints1/StartPoint25: mission 25 flies on map 2",
      t + "StartPoints1.json: StartPoints1/StartPoint5: no landmark or pad 'Moon' on map 1",
      // a landmark by its bare name, which may find the village of the same name instead
      t + "StartPoints1.json: StartPoints1/StartPoint3: no landmark or pad 'Hillside' on map 1 (write "
          "World/Landmarks/<name>",
  };
  for (const std::string& e : expected) {
    const auto n =
        std::count_if(problems.begin(), problems.end(), [&](const std::string& p) { return p.rfind(e, 0) == 0; });
    EXPECT_EQ(n, 1) << e;
  }
  // The sound template has nothing to report, and nothing is reported that the list above does not expect.
  for (const std::string& p : problems) {
    EXPECT_EQ(p.find("M2.json"), std::string::npos) << p;
    EXPECT_EQ(p.find("HerdB.json"), std::string::npos) << p;
    const bool known =
        std::any_of(std::begin(expected), std::end(expected), [&](const std::string& e) { return p.rfind(e, 0) == 0; });
    EXPECT_TRUE(known) << "unexpected: " << p;
  }
}

TEST_F(MissionContentCheckTest, SkippedTemplatesAreNotBuilt) {
  MissionCheckRules r = rules();
  r.skippedTemplates = {"Missions/M9", "Missions/StartPoints1"};
  for (const std::string& p : checkMissionContent(db_, catalogue(), r)) {
    EXPECT_EQ(p.find("M9.json"), std::string::npos) << p;
    EXPECT_EQ(p.find("StartPoints1.json"), std::string::npos) << p;
  }
}

}  // namespace
