// The mission screens and the mission HUD as the player sees them, from screenshots of the real program in a window
// (under a virtual display in CI): the briefing of the hilltop rescue, the HUD in the rescue's slow zone (objective
// with its arrow, the instruments, the second button with the ladder), and the win screen with its stars. The
// window steps by a fixed frame time, so each picture is taken at the same moment of play as a headless run's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/GameRun.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

// Share of the pixels in the box (fractions of the picture, left, top, right, bottom) that pass `test`.
template <class Test>
float share(const Image& img, float x0, float y0, float x1, float y1, Test test) {
  int hits = 0, all = 0;
  for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
    for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x) {
      const unsigned char* p = &img.rgb[(static_cast<std::size_t>(y) * img.width + x) * 3];
      hits += test(p[0], p[1], p[2]) ? 1 : 0;
      ++all;
    }
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

bool gold(int r, int g, int b) { return r > 200 && g > 150 && b < 110; }  // the stars, the titles, the arrow
// Texts and dial marks: light and grey-neutral (the sky is as light, but blue).
bool white(int r, int g, int b) { return std::min({r, g, b}) > 190 && std::max({r, g, b}) - std::min({r, g, b}) < 25; }
bool dark(int r, int g, int b) { return r + g + b < 150; }  // the panels and the instrument board

// The store of a player who has had the flying lesson, with nothing else played.
std::string returningPlayer(const TempDir& dir) {
  const std::string store = dir.str() + "/s.db";
  SettingsStore s;
  EXPECT_TRUE(s.open(store));
  s.setInt("tutorial", 0);
  EXPECT_TRUE(s.save());
  return store;
}

std::vector<std::string> widgetTexts(const GameResult& g) {
  std::vector<std::string> out;
  for (const auto& w : g.dump["widgets"])
    out.push_back(w["object"].get<std::string>() + "=" + w["text"].get<std::string>());
  return out;
}

bool hasWidget(const GameResult& g, const std::string& object) {
  for (const auto& w : g.dump["widgets"])
    if (w["object"] == object) return true;
  return false;
}

TEST(MissionScreenshotScenario, TheBriefingOfTheHilltopRescueShowsTitleStarsAndGoals) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  TempDir dir;
  const std::string shot = dir.str() + "/briefing.png";
  // Chosen as landing on its start point chooses it; the briefing shows 2 s later, its go button 3.8 s after that.
  const GameResult g =
      runGame({"--scene", "FreeFlight1", "--screen", "640x360", "--frame-dt", "0.05", "--seconds", "7.5", "--store",
               returningPlayer(dir), "--input", dir.write("input.txt", "1.5 send Missions PreLaunchMission 2\n"),
               "--screenshot", shot});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  EXPECT_EQ(g.dump["config"]["Step"], 8) << "the briefing is up";
  const std::vector<std::string> texts = widgetTexts(g);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "NbMission=Hill Rescue"), texts.end())
      << testing::PrintToString(texts);
  const Image img = loadPng(shot);
  ASSERT_EQ(img.width, 640);
  // The panel covers the middle of the screen, with the golden title and star rows on it and its white lines.
  EXPECT_GT(share(img, 0.15f, 0.15f, 0.85f, 0.85f, dark), 0.5f);
  EXPECT_GT(share(img, 0.15f, 0.1f, 0.85f, 0.8f, gold), 0.004f);
  EXPECT_GT(share(img, 0.15f, 0.2f, 0.85f, 0.8f, white), 0.003f);
}

TEST(MissionScreenshotScenario, TheRescueHudShowsObjectiveArrowInstrumentsAndTheLadderButton) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  TempDir dir;
  const std::string shot = dir.str() + "/hud.png";
  // The test pilot from a new player's store: the lesson left, the rescue chosen and flown into its slow zone,
  // where the second button shows the ladder (from about 81 s to 90 s in at this frame time; see
  // MissionWinScenarioTest). A coarse frame time: every frame is drawn by the software renderer.
  const GameResult g = runGame({"--autopilot", "2", "--screen", "640x360", "--frame-dt", "0.1", "--seconds", "86",
                                "--store", dir.str() + "/s.db", "--screenshot", shot});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  ASSERT_TRUE(g.dump["mission"].is_object());
  EXPECT_EQ(g.dump["mission"]["controller"]["Step"], 2) << "in the slow zone over the person";
  EXPECT_TRUE(hasWidget(g, "ObjectiveText"));
  EXPECT_TRUE(hasWidget(g, "SecondButton")) << testing::PrintToString(widgetTexts(g));
  EXPECT_TRUE(hasWidget(g, "SpeedTxt"));
  const Image img = loadPng(shot);
  ASSERT_EQ(img.width, 640);
  EXPECT_GT(share(img, 0.0f, 0.0f, 0.08f, 0.14f, gold), 0.05f) << "the objective's arrow, top left";
  EXPECT_GT(share(img, 0.05f, 0.02f, 0.5f, 0.1f, white), 0.03f) << "the objective's text";
  // The instrument board at the bottom: a dark plate with white dial marks on it.
  EXPECT_GT(share(img, 0.3f, 0.8f, 0.7f, 0.98f, dark), 0.2f);
  EXPECT_GT(share(img, 0.3f, 0.8f, 0.7f, 0.98f, white), 0.004f);
}

TEST(MissionScreenshotScenario, TheWinScreenShowsItsStars) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  TempDir dir;
  const std::string shot = dir.str() + "/win.png";
  // A new player's flying lesson, flown by the test pilot to its end pad: the win screen opens 1 s after the win
  // and its stars grow in half a second later; the pilot presses continue 2.5 s after the win. The win comes at
  // 28.9 s (the world's other bodies, such as the road traffic, move it by a few frames, as they change the order
  // of the contact solve): the shot is taken just before continue.
  const GameResult g = runGame({"--autopilot", "1", "--screen", "640x360", "--frame-dt", "0.04", "--seconds", "31.44",
                                "--store", dir.str() + "/s.db", "--screenshot", shot});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  EXPECT_EQ(g.dump["config"]["Step"], 9) << "the win screen is up";
  const int stars = g.dump["config"]["winNbStar"].get<int>();
  EXPECT_GE(stars, 1);
  EXPECT_TRUE(hasWidget(g, "BtContinue"));
  const Image img = loadPng(shot);
  ASSERT_EQ(img.width, 640);
  // The stars won stand in a row under the title: gold across the top of the panel.
  EXPECT_GT(share(img, 0.3f, 0.2f, 0.7f, 0.38f, gold), 0.04f * static_cast<float>(stars));
}

}  // namespace
}  // namespace qm::test
