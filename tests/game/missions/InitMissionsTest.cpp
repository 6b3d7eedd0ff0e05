// The mission catalogue built from its data file: the records as the game defines them, one build only, the id
// lookup, and a broken file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/DataErrors.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/StartUp.h"
#include "game/core/VelkorUtils.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/InitMissions.h"
#include "support/GameProject.h"
#include "support/TempDir.h"

namespace {

// setAllMissions takes no arguments, so the fixture puts in place what the build relies on: the
// project settings, a world whose scene source is the asset database, and a localization component
// for the texts. Each test calls the build itself, which lets one of them swap the scene source
// first.
class InitMissionsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qm::test::installGameProject());
    Config::resetToDefaults();
    world_.setSceneSource(&assets_);
    world_.createObject("Localization").addComponent<FPLocalization>();
  }
  void TearDown() override {
    world_.clear();
    FPLocalization::Instance = nullptr;
    Config::resetToDefaults();
    // The broken-catalogue test leaves a data error behind on purpose. Without this, a later test
    // that expects no error would fail on it.
    qm::clearDataErrors();
    qm::ProjectSettings::install(qm::ProjectSettings());
  }
  // Looks a text up by its key, so that a row can name the key and the expected value comes from
  // the same table as the record's.
  std::string text(const char* key) { return FPLocalization::Instance->GetTS(key); }

  // Declared before world_, so it is destroyed after it: the world holds a pointer to this
  // database.
  qm::AssetDatabase assets_{QM_DEFAULT_ASSETS};
  qm::World world_;
};

TEST_F(InitMissionsTest, TheStartUpObjectBuildsTheCatalogueThroughThisBuilder) {
  using Builder = void (*)();
  ASSERT_TRUE(StartUp::setAllMissions);
  // target gives null unless the stored callable is exactly a plain function pointer of this type,
  // so wrapping the builder in a lambda would fail the next check even if it called the same
  // function. The result points to the stored pointer, hence the dereference in the comparison.
  const Builder* target = StartUp::setAllMissions.target<Builder>();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(*target, &InitMissions::setAllMissions);
}

// The second build is the point of the test: a build that appended would leave 82 records instead
// of 41.
TEST_F(InitMissionsTest, BuildingAgainReplacesTheRecordsInIdOrder) {
  InitMissions::setAllMissions();
  InitMissions::setAllMissions();
  ASSERT_EQ(Config::AllMissions.size(), 41u);
  for (std::size_t i = 0; i < Config::AllMissions.size(); ++i) {
    const OneMission& m = Config::AllMissions[i];
    EXPECT_EQ(m.Id, static_cast<int>(i) + 1);
    EXPECT_TRUE(m.strType.empty()) << m.Id;
    EXPECT_EQ(m.TypeSB, Config::typeSBNone) << m.Id;
    EXPECT_FALSE(m.line1.empty()) << m.Id;
  }
  // The streamed message is evaluated only when the check fails, that is, when there is an error
  // to dereference.
  EXPECT_FALSE(qm::firstDataError()) << *qm::firstDataError();
}

TEST_F(InitMissionsTest, RecordsHoldTheGamesValuesWithTheirTextsTranslated) {
  InitMissions::setAllMissions();
  // Stops the test on a wrong size, because the rows below index the vector directly by id.
  ASSERT_EQ(Config::AllMissions.size(), 41u);
  struct Row {
    int id, type;
    bool hasSB;
    float star3, star2;
    const char *starmsg, *starunite, *signe3, *signe2;
    float opt1, opt2, opt3;
    const char *line1, *line2, *intro1, *intro3;
  };
  // The starmsg and starunite columns hold text keys, which are translated at the comparison; the
  // line and intro columns hold the English wording itself. Thresholds and options are whole
  // numbers, which a float holds exactly, so they are compared without a tolerance.
  const Row rows[] = {
      // the tutorial: stars counted with "=" both ways
      {1, 33, false, 2, 1, "stars_collected", "", "=", "=", 0, 0, 0, "Tutorial", "Learn to fly you copter",
       "Take off, move to the checkpoints", "Try to get stars !"},
      // a rescue with the variant option set and the second button
      {2, 34, true, 2, 1, "stars_collected", "", "=", "=", 1, 0, 0, "Rescue Hill", "Winching up into a helicopter",
       "A women needs help", "Try to get stars !"},
      // a timed course: no three-star threshold, a unit
      {4, 5, false, 0, 38, "time", "secs", "<=", "<=", 0, 0, 0, "Checkpoint Course", "Finish the course",
       "Go through the checkpoints", "Don't touch the rings !"},
      // mixed signs, "=" 9 and ">=" 7
      {10, 30, true, 9, 7, "objects_destroyed", "", "=", ">=", 0, 0, 0, "Clear the road",
       "Destroy all of the objects around you", "Remove all the objects", "Go !"},
      // the three-star goal is the correct-side-up condition, not a threshold
      {13, 39, true, 0, 1, "stars_collected", "", "=", "=", 0, 0, 0, "Unload Boat", "Unload all the containers",
       "Grab all the containers", "In the correct side up"},
      // vehicles to stop in opt2, the crash wording in opt3
      {17, 40, true, 3, 2, "gangsters_crashed", "", "=", "=", 0, 3, 1, "Gangsters bridge", "Stop all the gangsters",
       "Don't let the gangsters escape", "Before the end of the course !"},
      // the chase with its own option pair
      {18, 8, false, 25, 40, "max_distance", "m", "<=", "<=", 20, 35, 0, "Copter Chase", "Follow the Police Copter",
       "Training to keep up with helicopter", "Don't get outrun"},
      // map 2: an empty subtitle
      {36, 42, false, 40, 50, "time", "secs", "<=", "<=", 0, 0, 0, "Night Hijacking", "", "Find the truck",
       "Good Luck!"},
      // the tutorial again, last
      {41, 33, false, 2, 1, "stars_collected", "", "=", "=", 0, 0, 0, "Tutorial", "Learn to fly you copter",
       "Take off, move to the checkpoints", "Try to get stars !"},
  };
  for (const Row& r : rows) {
    // Relies on the records being in id order from 1: mission 41 is at index 40.
    const OneMission& m = Config::AllMissions[static_cast<std::size_t>(r.id - 1)];
    SCOPED_TRACE("mission " + std::to_string(r.id));
    EXPECT_EQ(m.Id, r.id);
    EXPECT_EQ(m.Type, r.type);
    EXPECT_EQ(m.HasSB, r.hasSB);
    EXPECT_EQ(m.star3, r.star3);
    EXPECT_EQ(m.star2, r.star2);
    EXPECT_EQ(m.starmsg, text(r.starmsg));
    // The comparison above would also pass if the record and the lookup both came out as "?", so
    // that case is ruled out separately.
    EXPECT_NE(m.starmsg, "?");
    EXPECT_EQ(m.starunite, *r.starunite ? text(r.starunite) : std::string());
    EXPECT_EQ(m.starsigne3, r.signe3);
    EXPECT_EQ(m.starsigne2, r.signe2);
    EXPECT_EQ(m.opt1, r.opt1);
    EXPECT_EQ(m.opt2, r.opt2);
    EXPECT_EQ(m.opt3, r.opt3);
    EXPECT_EQ(m.line1, r.line1);
    EXPECT_EQ(m.line2, r.line2);
    EXPECT_EQ(m.introCam1, r.intro1);
    EXPECT_EQ(m.introCam3, r.intro3);
  }
}

TEST_F(InitMissionsTest, EveryIdFindsItsRecordAndAnyOtherIdTheTutorial) {
  InitMissions::setAllMissions();
  for (int id = 1; id <= 41; ++id) EXPECT_EQ(VelkorUtils::MissionGetPosFromId(id), id - 1) << id;
  // 0 and 42 lie just outside the two ends of the range. The fallback is position 0, which is also
  // the right answer for id 1, so a caller cannot tell an unknown id from the first mission by the
  // result.
  for (int id : {0, 42, 99, -1}) EXPECT_EQ(VelkorUtils::MissionGetPosFromId(id), 0) << id;
}

TEST_F(InitMissionsTest, ABrokenCatalogueIsADataErrorAndLeavesRecordsWithTheirIds) {
  qm::test::TempDir dir;
  // The file has the path named in the expected error and well-formed JSON, so it is the number of
  // missions that is wrong. Its second entry has Id 3 and Type 8, values the checks below can
  // recognise if they leak through.
  dir.write("templates/Core/MissionCatalogue.json", R"({"object": {"name": "MissionCatalogue", "components": [
      {"type": "InitMissions", "missions": [{"Id": 1, "Type": 33}, {"Id": 3, "Type": 8}]}]}})");
  qm::AssetDatabase broken(dir.str());
  world_.setSceneSource(&broken);
  InitMissions::setAllMissions();
  ASSERT_TRUE(qm::firstDataError());
  EXPECT_NE(qm::firstDataError()->find("templates/Core/MissionCatalogue.json: holds 2 missions; the game has 41"),
            std::string::npos)
      << *qm::firstDataError();
  ASSERT_EQ(Config::AllMissions.size(), 41u);
  // Index 2 has Id 3 by its position, not from the file, where that id stood second. Type 0
  // instead of 8 shows that the file's entry was not merged in by id either.
  EXPECT_EQ(Config::AllMissions[2].Id, 3);
  EXPECT_EQ(Config::AllMissions[2].Type, 0) << "nothing of the broken file is used";
  // A result of 40 shows that the lookup still finds the last record; a failed lookup would give
  // 0.
  EXPECT_EQ(VelkorUtils::MissionGetPosFromId(41), 40);
}

// Needs no fixture: checkRecords works on the vector it is given and adds to the list of problems.
// Three faults in one call show that it goes on after the first.
TEST(InitMissionsRecords, EachBrokenRuleIsNamedWithItsPlace) {
  std::vector<OneMission> records(41);
  for (int i = 0; i < 41; ++i) records[static_cast<std::size_t>(i)].Id = i + 1;
  // Index 4 should hold Id 5. The record after it also has Id 6, but there that is the right id,
  // so a single problem is expected for the pair.
  records[4].Id = 6;
  records[7].strType = "x";
  records[9].TypeSB = 1;
  std::vector<std::string> problems;
  EXPECT_FALSE(InitMissions::checkRecords(records, problems));
  const std::vector<std::string> expected = {
      "/missions/4: Id 6 where 5 belongs (records are in id order from 1)",
      "/missions/7: strType is unused and stays empty",
      "/missions/9: TypeSB is unused and stays 0",
  };
  // Compares the whole list, so an extra problem or another order fails too. The places count from
  // 0, as the vector does.
  EXPECT_EQ(problems, expected);
}

}  // namespace
