// The instruments in the whole game: a long flight runs the tank dry and the game waits at the out-of-fuel panel,
// whose buttons refuel or give up for the menu; a tank stored dry brings the panel up at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

// Up to a safe height over the main pad, then full forward in a wide right turn that stays inside the map.
constexpr const char* kLongFlight = "1.5 key Space down\n12 key Space up\n12 key W down\n12 key D down\n";
// The way flown when a full tank runs dry, in the distance's units: 1 / 0.0003525 m at 0.003 a metre.
constexpr float kTankDistance = 0.003f / 0.0003525f;

GameResult play(const std::string& script, double seconds, float storedFuel = 1.0f) {
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  {
    SettingsStore s;
    EXPECT_TRUE(s.open(store));
    s.setFloat("fuel", storedFuel);
    s.setInt("tutorial", 0);  // a returning player: no flying lesson first
    EXPECT_TRUE(s.save());
  }
  GameResult g = runGame({"--headless", "--scene", "FreeFlight1", "--seconds", std::to_string(seconds), "--store",
                          store, "--input", dir.write("input.txt", script)});
  EXPECT_EQ(g.status, 0) << g.errorOutput;
  return g;
}

bool panelShown(const GameResult& g) {
  for (const auto& w : g.dump["widgets"])
    if (w["object"] == "RefuelButton" || w["object"] == "FuelEmptyText") return true;
  return false;
}

TEST(InstrumentsScenario, ALongFlightRunsTheTankDryAndTheGameWaitsAtThePanel) {
  const GameResult g = play(kLongFlight, 100.0);
  ASSERT_TRUE(g.dump["player"].is_object());
  ASSERT_FALSE(g.dump["player"]["IsCrashing"]);
  EXPECT_TRUE(panelShown(g));
  EXPECT_EQ(num(g.dump["prefs"]["fuel"]), -1.0f);
  // At about 35 m/s after the climb the tank lasted some 80 s; game time has stood still since.
  const float dryAt = num(g.dump["time"]);
  EXPECT_GT(dryAt, 80.0f);
  EXPECT_LT(dryAt, 95.0f);
  // The tank ran dry when a tank's way was flown, to a frame's flight.
  EXPECT_NEAR(num(g.dump["config"]["DistanceKM"]), kTankDistance, 0.01f);
  EXPECT_NEAR(num(g.dump["config"]["MaxSpeed"]), 36.0f, 1.5f) << "full forward in the turn";
  EXPECT_EQ(num(g.dump["prefs"]["distancekm"]), num(g.dump["config"]["DistanceKM"])) << "stored when it ran dry";
}

TEST(InstrumentsScenario, RefuellingFromThePanelFliesOnWithAFullTank) {
  const GameResult dry = play(kLongFlight, 100.0);
  const GameResult g = play(std::string(kLongFlight) + "100 click RefuelButton\n", 103.0);
  ASSERT_TRUE(g.dump["player"].is_object());
  EXPECT_FALSE(panelShown(g));
  EXPECT_FALSE(g.dump["player"]["IsCrashing"]);
  EXPECT_EQ(num(g.dump["prefs"]["fuel"]), 1.0f);
  EXPECT_NEAR(num(g.dump["time"]), num(dry.dump["time"]) + 3.0f, 0.05f) << "the game runs again";
  EXPECT_GT(num(g.dump["player"]["SpeedTotal"]), 30.0f);
}

TEST(InstrumentsScenario, GivingUpAtThePanelGoesToTheMenuStillDry) {
  const GameResult g = play(std::string(kLongFlight) + "100 click GiveUpButton\n", 101.0);
  EXPECT_EQ(g.dump["scene"], "Menu");
  EXPECT_EQ(num(g.dump["prefs"]["fuel"]), -1.0f);
}

TEST(InstrumentsScenario, ATankStoredDryStopsTheGameAtOnce) {
  struct Row {
    const char* what;
    float stored;
    bool dry;
    float time;  // s of game time after 3 s of frames
  };
  const Row rows[] = {
      {"ran dry last time", -1.0f, true, 0.0f},  // stopped at its first frame
      {"a quarter left", 0.25f, false, 3.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const GameResult g = play("", 3.0, r.stored);
    EXPECT_EQ(panelShown(g), r.dry);
    EXPECT_NEAR(num(g.dump["time"]), r.time, 0.05f);
    EXPECT_EQ(num(g.dump["prefs"]["fuel"]), r.stored);
  }
}

}  // namespace
}  // namespace qm::test
