// The test pilot wins the first map's playable missions through the real program, from a new player's store: it
// flies to the start point (or, for the flying lesson, starts where a new player does), lands, presses go, flies
// the mission through the same input path as the keyboard, lands on the end pad and accepts the win screen. What
// the game then stores and shows must agree: the best stars under "mission_<id>", the star total, and the stars the
// start point lights.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

bool logHas(const nlohmann::json& dump, const std::string& text) {
  for (const auto& line : dump["log"])
    if (line.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

TEST(MissionWinScenario, ThePilotWinsEachPlayableMissionFromANewPlayersStore) {
  struct Row {
    int id;
    const char* what;
  };
  const Row rows[] = {
      {1, "the flying lesson, started directly on a new player's first entry"},
      {2, "the rescue on the south hilltop (the lesson is left first through the pause menu's abort)"},
      {4, "the first checkpoint course, west from the main pad"},
      {7, "the wreck carried by magnet from a field to the wrecking yard"},
      {8, "the course up the river from the chapel"},
      {13, "the two containers lifted off the barge onto the harbour's platform"},
      {15, "the rescue on the riverside bridge"},
      {16, "the rescue at the mountain hut in the storm"},
      {19, "the slalom round Hillside"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    const std::string id = std::to_string(r.id);
    const GameResult g = runGame({"--headless", "--autopilot", id, "--seconds", "300", "--store", dir.str() + "/s.db"});
    ASSERT_EQ(g.status, 0) << g.errorOutput;
    const auto& d = g.dump;
    EXPECT_TRUE(logHas(d, "autopilot: mission " + id + ": won")) << d["log"].dump(1);
    EXPECT_EQ(d["config"]["MissionStep"], 0) << "back in free flight after the win screen";
    EXPECT_TRUE(d["mission"].is_null());

    const auto& prefs = d["prefs"];
    const std::string key = "mission_" + id;
    ASSERT_TRUE(prefs.contains(key));
    const int stars = prefs[key].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    // A new player has no other stars: the total is this mission's, stored and held alike.
    EXPECT_EQ(prefs["stars"].get<int>(), stars);
    EXPECT_EQ(d["config"]["STARS"].get<int>(), stars);
    EXPECT_EQ(d["startPoints"]["StartPoint" + id]["litStars"].get<int>(), stars) << "the start point shows them";
  }
}

}  // namespace
}  // namespace qm::test
