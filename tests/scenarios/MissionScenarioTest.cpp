// The mission manager in the real program on the first map: a crash in free flight reaches the lost screen's
// state and its retry or abort respawns the helicopter at the nearest start point; the dump's mission section is
// null in free flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

GameResult run(const std::string& script, double seconds) {
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  {
    SettingsStore s;
    EXPECT_TRUE(s.open(store));
    s.setFloat("lastroty1", 270.0f);
    s.setInt("tutorial", 0);
    EXPECT_TRUE(s.save());
  }
  const std::string input = dir.write("input.txt", script);
  return runGame({"--headless", "--scene", "FreeFlight1", "--seconds", std::to_string(seconds), "--store", store,
                  "--input", input});
}

// Up, then a dive into the ground west of the main pad (a crash about 8 s in).
constexpr const char* kDive =
    "1.5 key Space down\n3.5 key Space up\n3.5 key W down\n3.5 key LeftShift down\n"
    "6 key W up\n6 key LeftShift up\n";

TEST(MissionScenario, ACrashInFreeFlightRespawnsAtTheNearestStartPoint) {
  const GameResult crashed = run(kDive, 9.0);
  ASSERT_EQ(crashed.status, 0) << crashed.errorOutput;
  EXPECT_EQ(crashed.dump["config"]["Step"], 6) << "the lost screen's step";
  EXPECT_EQ(crashed.dump["config"]["MissionStep"], 0) << "no mission: a crash in free flight";
  EXPECT_TRUE(crashed.dump["mission"].is_null());

  for (const char* button : {"onClickLostEndRetry", "onClickLostEndAbort"}) {
    SCOPED_TRACE(button);
    const GameResult g = run(std::string(kDive) + "9.5 send Missions " + button + "\n", 11.0);
    ASSERT_EQ(g.status, 0) << g.errorOutput;
    EXPECT_EQ(g.dump["config"]["Step"], 5);
    EXPECT_FALSE(g.dump["player"]["IsCrashing"]) << "repaired";
    // The nearest start point is the first course's, whose respawn pose is the middle of the main pad.
    const auto& p = g.dump["player"]["position"];
    EXPECT_NEAR(p[0].get<float>(), 60.0f, 1.0f);
    EXPECT_NEAR(p[2].get<float>(), -120.0f, 1.0f);
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

std::vector<std::string> startTitles(const GameResult& g) {
  std::vector<std::string> out;
  for (const auto& label : g.dump["labels"])
    if (label["style"] == "StartTitle") out.push_back(label["text"].get<std::string>());
  return out;
}

TEST(MissionScenario, StartPointsNearbyShowTheirTitleInFreeFlightOnly) {
  // On the main pad, facing west: the first course's pad lies just behind, the lesson's pad ahead to the left; the
  // far pads (the mountain hut's, the harbour's) are out of reach of the eye.
  const GameResult free = run("", 3.0);
  ASSERT_EQ(free.status, 0) << free.errorOutput;
  const std::vector<std::string> seen = startTitles(free);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Tutorial"), seen.end()) << testing::PrintToString(seen);
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "Tempest Everest"), seen.end());
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "Boat Landing"), seen.end());
  // Once a mission is chosen the pads say nothing.
  const GameResult chosen = run("1 send Missions PreLaunchMission 4\n", 3.0);
  ASSERT_EQ(chosen.status, 0) << chosen.errorOutput;
  EXPECT_TRUE(startTitles(chosen).empty()) << testing::PrintToString(startTitles(chosen));
}

}  // namespace
}  // namespace qm::test
