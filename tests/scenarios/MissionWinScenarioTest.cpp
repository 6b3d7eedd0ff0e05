// The test pilot wins the first map's playable missions through the real program, from a new player's store: it
// flies to the start point (or, for the flying lesson, starts where a new player does), lands, presses go, flies
// the mission through the same input path as the keyboard, lands on the end pad and accepts the win screen. What
// the game then stores and shows must agree: the best stars under "mission_<id>", the star total, and the stars the
// start point lights.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

// True when at least one line of the dump's log contains the text. It is a substring match, so
// callers pass enough punctuation to pin the entry down, and an empty log gives false. Each entry
// must be a JSON string, as get throws on any other type.
bool logHas(const nlohmann::json& dump, const std::string& text) {
  for (const auto& line : dump["log"])
    if (line.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

// Each mission is a test of its own, so that the runs spread over the test runner's jobs.
struct CatalogueWin {
  // One number drives the whole test: it is the autopilot's argument, the tail of the store key
  // and of the start point's name, and the test's own name. For 7 these are "7", "mission_7",
  // "StartPoint7" and "Mission7".
  int id;
  const char* what;
};

// The order of the rows carries no meaning, as each run has a store of its own. An id may stand
// here only once, because the test names are built from it and gtest refuses duplicates.
const CatalogueWin kCatalogueWins[] = {
    {1, "the flying lesson, started directly on a new player's first entry"},
    {2, "the rescue on the south hilltop (the lesson is left first through the pause menu's abort)"},
    {4, "the first checkpoint course, west from the main pad"},
    {5, "the temple fire, with the water from the temple lake"},
    {7, "the wreck carried by magnet from a field to the wrecking yard"},
    {8, "the course up the river from the chapel"},
    {9, "the oxygen bottles from the mountain in the storm"},
    {10, "the road clearing with rockets on NorthRoad"},
    {13, "the two containers lifted off the barge onto the harbour's platform"},
    {14, "the car accident on the coast road, with the water from the dip tank"},
    {15, "the rescue on the riverside bridge"},
    {16, "the rescue at the mountain hut in the storm"},
    {19, "the slalom round Hillside"},
    {17, "the three getaway cars stopped with rockets at Riverside bridge"},
    {20, "the two getaway cars caught by the magnet on the coast road, then the pad"},
    {18, "the police helicopter kept up with from the chapel over the river valley, then the pad"},
    {6, "the landing on the truck driving along the coast road"},
    {11, "the landing on the ferry sailing out of the harbour"},
    {3, "the car chase from the river road through Riverside to the coast road"},
    {12, "the car chase from the east farm across its fields and west along the coast road"},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CatalogueWin. Without it gtest would print the struct's raw bytes, pointer included, as the
// parameter's value.
void PrintTo(const CatalogueWin& w, std::ostream* os) { *os << "mission " << w.id; }

class CatalogueMissionWin : public testing::TestWithParam<CatalogueWin> {};

TEST_P(CatalogueMissionWin, ThePilotWinsItFromANewPlayersStore) {
  const CatalogueWin& r = GetParam();
  SCOPED_TRACE(r.what);
  TempDir dir;
  const std::string id = std::to_string(r.id);
  // The 300 s have to cover the flight, the win screen and the return to free flight, since the
  // dump is compared with the state after all three.
  const GameResult g = runGame({"--headless", "--autopilot", id, "--seconds", "300", "--store", dir.str() + "/s.db"});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  const auto& d = g.dump;
  // The colon after the id keeps the numbers apart: "mission 1: won" is not found in a line that
  // says "mission 11: won".
  EXPECT_TRUE(logHas(d, "autopilot: mission " + id + ": won")) << d["log"].dump(1);
  // Step 0 and a null mission also describe a run in which no mission was ever started, so these
  // two checks count only together with the win in the log.
  EXPECT_EQ(d["config"]["MissionStep"], 0) << "back in free flight after the win screen";
  EXPECT_TRUE(d["mission"].is_null());

  const auto& prefs = d["prefs"];
  const std::string key = "mission_" + id;
  // The dump is const here, and operator[] on a const JSON object must not be given a missing key.
  // The test therefore stops at this point if the win was not stored, before the key is read.
  ASSERT_TRUE(prefs.contains(key));
  const int stars = prefs[key].get<int>();
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  // A new player has no other stars: the total is this mission's, stored and held alike.
  EXPECT_EQ(prefs["stars"].get<int>(), stars);
  EXPECT_EQ(d["config"]["STARS"].get<int>(), stars);
  EXPECT_EQ(d["startPoints"]["StartPoint" + id]["litStars"].get<int>(), stars) << "the start point shows them";
}

// The generator gives each test a readable suffix, such as Mission7 in place of a bare index, so
// one mission can be picked with a gtest filter.
INSTANTIATE_TEST_SUITE_P(MissionWinScenario, CatalogueMissionWin, testing::ValuesIn(kCatalogueWins),
                         [](const testing::TestParamInfo<CatalogueWin>& info) {
                           return "Mission" + std::to_string(info.param.id);
                         });

// The name selects the template on the command line, appears in both expected log lines and
// becomes the test's suffix, so it may hold only characters gtest allows in a test name. The id
// and the type are not passed to the game; they are what its log and store are checked against.
struct TemplateWin {
  const char* name;
  int id;    // the record's Id: where the best stars are stored
  int type;  // the kind of mission it declares (a Config::type* number)
  const char* what;
};

// Types may repeat, as with 19 for the wolves and the sheep: the type is the kind of mission,
// while the id names the stored result.
const TemplateWin kTemplateWins[] = {
    {"AnimalWolves", 101, 19, "the wolves driven off EastFarm, rated by time"},
    {"AnimalSheep", 102, 19, "the sheep brought home to Farm node by node, and the birds on the fence"},
    {"AnimalBoars", 103, 27, "the goal pad on the valley road reached in time, over the boars"},
    {"AnimalCow", 104, 45, "the lost cow hooked at its hover point and carried home to the paddock"},
    {"RobberChase", 121, 46, "the robber's car caught up with on the coast road and kept in range"},
    {"NightSearch", 122, 42, "the hijacked truck found by the farm at night and held in the spotlight"},
    {"RescueRun", 231, 31, "the crashed plane in the east fields reached and stopped at within the countdown"},
    {"BridgeDodge", 229, 29, "North bridge crossed over its cars to the pad on the east bank"},
    {"StarCourse", 222, 22, "the three stars taken on the way to the car park by the coast road"},
    {"ParkingRun", 202, 2, "the friend's car followed to the car park, its three stars taken"},
    {"GangsterRam", 125, 25, "the three getaway cars on NorthRoad crashed by the ram on its chain"},
    {"RadarArrest", 132, 32, "the speeding car's stars taken, then 5 s on its roof's contact box"},
    {"RadarSearch", 133, 32, "the robber found with the radar screen and kept within the capture range"},
    {"BoatChase", 143, 43, "the speedboat kept up with out of the harbour and down the coast, won as it arrives"},
};

void PrintTo(const TemplateWin& w, std::ostream* os) { *os << w.name; }

class TemplateMissionWin : public testing::TestWithParam<TemplateWin> {};

TEST_P(TemplateMissionWin, ThePilotWinsItPlayedByItsName) {
  const TemplateWin& r = GetParam();
  SCOPED_TRACE(r.what);
  TempDir dir;
  // The pilot gets the literal word "template" here instead of a number, and the mission to fly
  // comes from --mission-template alone.
  const GameResult g = runGame({"--headless", "--mission-template", r.name, "--autopilot", "template", "--seconds",
                                "150", "--store", dir.str() + "/s.db"});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  const auto& d = g.dump;
  // For the first row this looks for "mission template 'AnimalWolves': launched as mission 101 of
  // type 19", which ties the name to the id and type the record declares.
  EXPECT_TRUE(logHas(d, "mission template '" + std::string(r.name) + "': launched as mission " + std::to_string(r.id) +
                            " of type " + std::to_string(r.type)));
  EXPECT_TRUE(logHas(d, "autopilot: mission " + std::string(r.name) + ": won")) << d["log"].dump(1);
  EXPECT_EQ(d["config"]["MissionStep"], 0) << "back in free flight after the win screen";
  const auto& prefs = d["prefs"];
  const std::string key = "mission_" + std::to_string(r.id);
  ASSERT_TRUE(prefs.contains(key));
  EXPECT_GE(prefs[key].get<int>(), 1);
  // A won lesson would have left its stars under this key, as the catalogue run of mission 1
  // expects.
  EXPECT_EQ(prefs.contains("mission_1"), false) << "the flying lesson a new player starts with was not flown";
}

INSTANTIATE_TEST_SUITE_P(MissionWinScenario, TemplateMissionWin, testing::ValuesIn(kTemplateWins),
                         [](const testing::TestParamInfo<TemplateWin>& info) { return std::string(info.param.name); });

TEST(MissionWinScenario, ATemplateThatCannotBePlayedEndsTheRunWithItsReason) {
  namespace fs = std::filesystem;
  // Replaces the first occurrence of a text in a file, read and written in binary so that all
  // other bytes stay as they are. If the text is not there, the failure is recorded and the file
  // is left alone; the ASSERT returns from the lambda only, so the row goes on.
  auto edit = [](const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const std::size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << file;
    s.replace(at, from.size(), to);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the game is started on it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << s;
  };
  struct Row {
    const char* what;
    std::vector<std::string> args;
    bool breakSheep;  // the sheep's record takes a catalogue mission's id
    // In these rows 2 goes with a value refused as a template name, and 3 with a template that
    // cannot be launched.
    int status;
    std::string reason;  // on stderr after "quenmarsh: "
  };
  const Row rows[] = {
      {"no such template",
       {"--mission-template", "Unicorns"},
       false,
       3,
       "mission template 'Unicorns' cannot be launched: no such template"},
      {"a catalogue mission's template, which declares no record",
       {"--mission-template", "M2"},
       false,
       3,
       "mission template 'M2' cannot be launched: its root declares no MissionRecord"},
      {"a record that takes a catalogue id, flown by the pilot",
       {"--mission-template", "AnimalSheep", "--autopilot", "template"},
       true,
       3,
       "mission template 'AnimalSheep' cannot be launched: record Id 7 is a catalogue mission's"},
      {"a path for a name",
       {"--mission-template", "../Core/MissionCatalogue"},
       false,
       2,
       "--mission-template: needs a mission template's name"},
      {"a map without missions",
       {"--mission-template", "AnimalWolves", "--scene", "FreeFlight2"},
       false,
       3,
       "mission template 'AnimalWolves' cannot be launched: scene 'FreeFlight2' has no mission manager"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    // Should a template launch after all, the run would last only these 4 s and end with status 0,
    // which fails the row.
    std::vector<std::string> args = {"--headless", "--seconds", "4", "--store", dir.str() + "/s.db"};
    if (r.breakSheep) {
      const fs::path assets = copyOfGameAssets(dir.str());
      // The text must match the record exactly, spacing included, and 102 is also the sheep's id
      // in kTemplateWins, so a new id has to be entered in both places. The 7 is taken by the
      // wreck mission in kCatalogueWins, and the expected reason quotes it.
      edit(assets / "templates/Missions/AnimalSheep.json", "\"Id\": 102", "\"Id\": 7");
      // Points the game at the edited copy; without this argument the row's changed record would
      // not be the one it loads.
      args.insert(args.end(), {"--assets", assets.string()});
    }
    args.insert(args.end(), r.args.begin(), r.args.end());
    const GameResult g = runGame(args);
    EXPECT_EQ(g.status, r.status) << g.errorOutput;
    // Searched for within the error output, so other messages around the reason do not matter.
    // Both checks are EXPECTs, so a failing row still shows its status and its text, and the later
    // rows run.
    EXPECT_NE(g.errorOutput.find("quenmarsh: " + r.reason), std::string::npos) << g.errorOutput;
  }
}

}  // namespace
}  // namespace qm::test
