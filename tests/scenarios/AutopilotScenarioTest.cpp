// The test pilot flying the first map through the real program: from the main pad to other pads, through a ring
// and holding a hover, every time down on the pad and in one piece; and the command lines it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

// The first log line holding `text`, or empty.
std::string logLine(const nlohmann::json& dump, const std::string& text) {
  for (const auto& line : dump["log"])
    if (line.get<std::string>().find(text) != std::string::npos) return line.get<std::string>();
  return {};
}

// The number written right after `label` in the first log line holding it; NaN when there is none.
float loggedNumber(const nlohmann::json& dump, const std::string& label) {
  const std::string line = logLine(dump, label);
  if (line.empty()) return NAN;
  return std::strtof(line.c_str() + line.find(label) + label.size(), nullptr);
}

GameResult fly(const std::string& plan, double seconds) {
  TempDir dir;
  const std::string file = dir.write("route.plan", plan);
  const std::string store = dir.str() + "/s.db";
  {
    SettingsStore s;  // a returning player: entering the map starts no flying lesson
    EXPECT_TRUE(s.open(store));
    s.setInt("tutorial", 0);
    EXPECT_TRUE(s.save());
  }
  return runGame({"--headless", "--flight-plan", file, "--seconds", std::to_string(seconds), "--store", store});
}

TEST(AutopilotScenario, FliesFromTheMainPadAndLandsOnAnotherPad) {
  struct Row {
    const char* what;
    const char* plan;
    double seconds;  // the time bound: the plan must be done by then
    float padX, padZ;
  };
  const Row rows[] = {
      // Up the mountain: a climb of 280 m over rising ground to a small pad below the summit.
      {"summit", "takeoff 30\ncruise SummitPad 35 32\nland SummitPad\n", 110.0, 560.0f, 610.0f},
      // South-west across the river valley to the coast, over the water's edge.
      {"coast", "takeoff 30\ncruise CoastPad 35 32\nland CoastPad\n", 90.0, -800.0f, -620.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const GameResult g = fly(r.plan, r.seconds);
    ASSERT_EQ(g.status, 0) << g.errorOutput;
    EXPECT_NE(logLine(g.dump, "autopilot: plan done"), "") << "not landed within " << r.seconds << " s";
    EXPECT_EQ(logLine(g.dump, "autopilot: crashed"), "");
    const auto& p = g.dump["player"];
    EXPECT_FALSE(p["IsCrashing"]);
    EXPECT_TRUE(p["IsOnGround"]);
    EXPECT_LE(p["EngineStatus"].get<int>(), -1) << "the engine winds down once landed";
    EXPECT_LT(std::hypot(num(p["position"][0]) - r.padX, num(p["position"][2]) - r.padZ), 3.0f) << "on the pad";
  }
}

TEST(AutopilotScenario, PassesThroughARingAndHoldsAHover) {
  // A ring west of the main pad, crossed heading west, then a hover over the coast pad and the landing there.
  const GameResult g = fly("takeoff 25\nring -200,90,-120 -1,0,0 25\nhover CoastPad 15 8\nland CoastPad\n", 120.0);
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  const float miss = loggedNumber(g.dump, "ring passed ");
  ASSERT_FALSE(std::isnan(miss)) << "the ring was never reached";
  EXPECT_LT(miss, 3.0f) << "through the ring, not beside it";
  const float drift = loggedNumber(g.dump, "hover held within ");
  ASSERT_FALSE(std::isnan(drift)) << "the hover never settled";
  EXPECT_LT(drift, 3.0f);
  EXPECT_NE(logLine(g.dump, "autopilot: plan done"), "");
  EXPECT_FALSE(g.dump["player"]["IsCrashing"]);
}

TEST(AutopilotScenario, AMissionWithoutAStartPointIsReportedAndNothingIsFlown) {
  // Mission 4 belongs to the first map; on the second there is no start point for it. The run says so once and
  // leaves the helicopter standing where the map put it.
  TempDir dir;
  const GameResult g = runGame(
      {"--headless", "--autopilot", "4", "--scene", "FreeFlight2", "--seconds", "5", "--store", dir.str() + "/s.db"});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  EXPECT_EQ(g.dump["scene"], "FreeFlight2");
  EXPECT_NE(logLine(g.dump, "autopilot: mission 4 has no start point on this map"), "");
  ASSERT_TRUE(g.dump["player"].is_object());
  EXPECT_TRUE(g.dump["player"]["IsOnGround"]);
  EXPECT_EQ(g.dump["player"]["EngineStatus"].get<int>(), -3) << "never started";
}

TEST(AutopilotScenario, AMissionStartsOnItsOwnMap) {
  TempDir dir;
  struct Row {
    const char* id;
    const char* scene;
  };
  const Row rows[] = {{"1", "FreeFlight1"}, {"20", "FreeFlight1"}, {"21", "FreeFlight2"}, {"41", "FreeFlight2"}};
  for (const Row& r : rows) {
    const GameResult g = runGame({"--headless", "--autopilot", r.id, "--frames", "2", "--store", dir.str() + "/s.db"});
    EXPECT_EQ(g.status, 0) << g.errorOutput;
    EXPECT_EQ(g.dump["scene"], r.scene) << "mission " << r.id;
  }
}

TEST(AutopilotScenario, RefusesABadCommandLine) {
  TempDir dir;
  const std::string badPlan = dir.write("bad.plan", "takeoff 30\ncruise SummitPad 35\n");
  const std::string emptyPlan = dir.write("empty.plan", "# nothing\n");
  const std::string goodPlan = dir.write("good.plan", "takeoff 30\n");
  struct Row {
    std::vector<std::string> args;
    const char* reason;  // in the one-line message
  };
  const Row rows[] = {
      {{"--autopilot", "four"}, "needs a mission id"},               // not a number
      {{"--autopilot", "4x"}, "needs a mission id"},                 // trailing junk
      {{"--autopilot", "0"}, "mission ids run from 1 to 41"},        // below the first
      {{"--autopilot", "42"}, "mission ids run from 1 to 41"},       // past the last
      {{"--autopilot", "-3"}, "mission ids run from 1 to 41"},       // negative
      {{"--autopilot"}, "--autopilot needs a value"},                // no value at all
      {{"--flight-plan", dir.str() + "/none.plan"}, "cannot read"},  // missing file
      {{"--flight-plan", dir.str()}, "is a folder"},                 // a folder
      {{"--flight-plan", badPlan}, "bad.plan:2: expected: cruise"},  // a leg short of its speed
      {{"--flight-plan", emptyPlan}, "the plan has no leg"},         // comments only
      {{"--flight-plan", goodPlan, "--autopilot", "4"}, "cannot be used with --flight-plan"},  // both
      {{"--autopilot", "template"}, "needs --mission-template NAME"},                          // no template to fly
      {{"--mission-template", "AnimalWolves", "--autopilot", "4"}, "cannot be used with --autopilot MISSION_ID"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> args = {"--headless", "--frames", "1", "--store", dir.str() + "/s.db"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    const GameResult g = runGame(args);
    SCOPED_TRACE(r.args.front() + " " + (r.args.size() > 1 ? r.args[1] : ""));
    EXPECT_EQ(g.status, 2);
    EXPECT_NE(g.errorOutput.find(r.reason), std::string::npos) << g.errorOutput;
  }
}

}  // namespace
}  // namespace qm::test
