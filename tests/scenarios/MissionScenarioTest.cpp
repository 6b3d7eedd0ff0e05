// The mission manager in the real program on the first map: a crash in free flight reaches the lost screen's
// state and its retry or abort respawns the helicopter at the nearest start point; the dump's mission section is
// null in free flight.
#include <gtest/gtest.h>

#include <string>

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
