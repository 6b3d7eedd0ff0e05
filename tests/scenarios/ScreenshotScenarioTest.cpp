// What the player sees, from screenshots of the real program in a window (under a virtual display in CI):
// the flying map shows sky, terrain and the helicopter; the rotor blur does not grey what is seen through it;
// Chinese texts are drawn with their own glyphs; broken data shows an error screen; progress that cannot be saved
// is told; a window never opens larger than the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/GameRun.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

TEST(ScreenshotScenario, TheFlyingMapShowsSkyTerrainAndTheHelicopter) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  TempDir dir;
  const std::string shot = dir.str() + "/map.png";
  const GameResult g = runGame({"--scene", "FreeFlight1", "--screen", "1280x720", "--seconds", "3", "--screenshot",
                                shot, "--store", dir.str() + "/s.db"});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  const Image img = loadPng(shot);
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);

  // A real picture has many colours, not a cleared screen or a few flat fills.
  std::set<int> colours;
  for (int y = 0; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4) {
      const unsigned char* p = img.at(x, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  EXPECT_GT(colours.size(), 200u);

  // Sky at the top: blue over red.
  int skyish = 0;
  for (int x = 0; x < img.width; x += 8) {
    const unsigned char* p = img.at(x, 8);
    if (p[2] > p[0] + 20 && p[2] > 90) ++skyish;
  }
  EXPECT_GT(skyish, img.width / 8 / 3) << "the top of the screen shows sky";

  // Ground in the lower half: not sky-blue.
  int ground = 0;
  for (int x = 0; x < img.width; x += 8) {
    const unsigned char* p = img.at(x, img.height - 10);
    if (!(p[2] > p[0] + 20 && p[2] > 120)) ++ground;
  }
  EXPECT_GT(ground, img.width / 8 / 2) << "the bottom of the screen shows the ground";

  // The helicopter's red paint near the centre of the screen, where the chase camera keeps it.
  int paint = 0;
  for (int y = img.height / 3; y < img.height * 9 / 10; ++y)
    for (int x = img.width * 2 / 5; x < img.width * 3 / 5; ++x) {
      const unsigned char* p = img.at(x, y);
      if (p[0] > 50 && p[0] > p[1] * 2 + 20 && p[0] > p[2] * 2 + 20) ++paint;
    }
  EXPECT_GT(paint, 400) << "red paint pixels of the helicopter in front of the camera";
}

// How green the ground looks at a pixel: green over the stronger of red and blue (grass about 40, a grey tint
// over it lowers it).
int greenness(const unsigned char* p) { return static_cast<int>(p[1]) - std::max<int>(p[0], p[2]); }

int medianGreenness(const Image& img, std::initializer_list<std::pair<int, int>> columns, int y0, int y1) {
  std::vector<int> g;
  for (const auto& [x0, x1] : columns)
    for (int y = y0; y < y1; y += 3)
      for (int x = x0; x < x1; x += 3) g.push_back(greenness(img.at(x, y)));
  std::nth_element(g.begin(), g.begin() + static_cast<std::ptrdiff_t>(g.size() / 2), g.end());
  return g[g.size() / 2];
}

TEST(ScreenshotScenario, TheRotorBlurLeavesTheGroundSeenThroughItClear) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  // Hovering and descending over the grass west of the main pad, the chase camera looks at the ground through
  // the spinning rotor: the disc spans the middle of the lower half of the screen, from about x = 240 to 1040.
  // Beside the cabin, inside the disc, the grass must look as green as beside the disc at the same height.
  struct Row {
    const char* what;
    const char* script;
    double seconds;
  };
  const Row rows[] = {
      // The helicopter model comes in from a background load, many frames later on a busy machine (two software
      // renderers sharing two cores): the keys go down well after the controls are live.
      {"hovering", "6 key Space down\n8.5 key Space up\n", 13.5},
      {"descending", "6 key Space down\n10.5 key Space up\n11 key LeftShift down\n", 12.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    const std::string store = dir.str() + "/s.db";
    {
      SettingsStore s;
      ASSERT_TRUE(s.open(store));
      s.setFloat("lastroty1", 270.0f);
      s.setInt("tutorial", 0);  // a returning player: no flying lesson first
      ASSERT_TRUE(s.save());
    }
    const std::string shot = dir.str() + "/rotor.png";
    const GameResult g =
        // Fixed frame steps: the flight is the same however slowly a loaded machine draws it.
        runGame({"--scene", "FreeFlight1", "--screen", "1280x720", "--frame-dt", "0.05", "--seconds",
                 std::to_string(r.seconds), "--store", store, "--input", dir.write("input.txt", r.script),
                 "--screenshot", shot});
    ASSERT_EQ(g.status, 0) << g.errorOutput;
    ASSERT_FALSE(g.dump["player"]["IsOnGround"]);
    const Image img = loadPng(shot);
    ASSERT_EQ(img.width, 1280);
    const int beside = medianGreenness(img, {{1100, 1280}}, 450, 600);
    ASSERT_GT(beside, 25) << "grass beside the disc";
    const int through = medianGreenness(img, {{340, 520}, {760, 940}}, 450, 600);
    EXPECT_GT(through, beside * 0.8f) << "the grass seen through the rotor disc is greyed";
  }
}

TEST(ScreenshotScenario, ChineseTextsAreDrawnWithTheirOwnGlyphs) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  TempDir dir;
  const std::string shot = dir.str() + "/title.png";
  const GameResult g = runGame({"--scene", "Login", "--language", "ChineseSimplified", "--seconds", "1", "--screenshot",
                                shot, "--store", dir.str() + "/s.db"});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  // The title screen's loading line is the Chinese text of "loading", with every glyph its own (no fallback box).
  bool found = false;
  for (const auto& label : g.dump["labels"]) {
    const std::string text = label["text"];
    if (text.rfind("加载中", 0) != 0) continue;
    found = true;
    EXPECT_TRUE(label["glyphsPresent"].get<bool>());
    // And there is ink where the line is drawn.
    const Image img = loadPng(shot);
    ASSERT_GT(img.width, 0);
    const auto& r = label["rect"];
    int ink = 0;
    for (int y = static_cast<int>(r[1].get<float>()); y < static_cast<int>(r[1].get<float>() + r[3].get<float>()); ++y)
      for (int x = img.width / 3; x < img.width * 2 / 3; ++x) {
        const unsigned char* p = img.at(x, y);
        if (p[0] > 180 && p[1] > 180 && p[2] > 180) ++ink;
      }
    EXPECT_GT(ink, 150) << "the glyphs are drawn";
  }
  EXPECT_TRUE(found) << g.dump["labels"].dump();
}

TEST(ScreenshotScenario, BrokenDataShowsAPlainErrorScreenInsteadOfHalfAWorld) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  TempDir dir;
  const std::string assets = copyOfGameAssets(dir.str());
  {
    const std::string heli = assets + "/templates/Helicopters/Heli1.json";
    std::ifstream in(heli);
    std::stringstream text;
    text << in.rdbuf();
    std::string broken = text.str();
    broken.replace(broken.find("\"object\": {"), 11, "\"object\": {\"rotors\": 4, ");
    std::ofstream(heli, std::ios::trunc) << broken;
  }
  const std::string shot = dir.str() + "/error.png";
  const GameResult g = runGame({"--assets", assets, "--scene", "FreeFlight1", "--screen", "1280x720", "--seconds", "2",
                                "--screenshot", shot, "--store", dir.str() + "/s.db"});
  EXPECT_EQ(g.status, 3) << g.errorOutput;
  EXPECT_NE(g.errorOutput.find("quenmarsh: templates/Helicopters/Heli1.json: /object/rotors: unknown key"),
            std::string::npos)
      << g.errorOutput;
  const Image img = loadPng(shot);
  ASSERT_EQ(img.width, 1280);
  // A dark, even background over nearly all of the screen: no sky, no terrain behind it.
  int background = 0, samples = 0;
  for (int y = 0; y < img.height; y += 8)
    for (int x = 0; x < img.width; x += 8, ++samples) {
      const unsigned char* p = img.at(x, y);
      if (p[0] < 40 && p[1] < 40 && p[2] < 45) ++background;
    }
  EXPECT_GT(background, samples * 9 / 10);
  // And light text across its upper part: the heading and the reason.
  int ink = 0;
  for (int y = 30; y < 130; ++y)
    for (int x = 30; x < 700; ++x) {
      const unsigned char* p = img.at(x, y);
      if (p[0] > 200 && p[1] > 140) ++ink;
    }
  EXPECT_GT(ink, 800);
}

TEST(ScreenshotScenario, ProgressThatCannotBeSavedIsToldOnScreen) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  TempDir dir;
  const std::string shot = dir.str() + "/menu.png";
  dir.write("plain", "a file where the store's folder should be");
  const GameResult g = runGame({"--scene", "Menu", "--screen", "1280x720", "--seconds", "1", "--screenshot", shot,
                                "--store", dir.str() + "/plain/s.db"});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  const nlohmann::json* notice = nullptr;
  for (const auto& label : g.dump["labels"])
    if (label["text"].get<std::string>().rfind("Progress cannot be saved", 0) == 0) notice = &label;
  ASSERT_NE(notice, nullptr) << g.dump["labels"].dump();
  // Its red bar runs across the top of the screen, over the game.
  const Image img = loadPng(shot);
  ASSERT_EQ(img.width, 1280);
  const int y = static_cast<int>((*notice)["rect"][1].get<float>() + 2);
  int red = 0;
  for (int x = 0; x < img.width; x += 4) {
    const unsigned char* p = img.at(x, y);
    if (p[0] > p[1] + 50 && p[0] > p[2] + 50) ++red;
  }
  EXPECT_GT(red, img.width / 4 * 8 / 10);
}

TEST(ScreenshotScenario, AWindowLargerThanTheDisplayOpensAtTheDisplaysSizeAndIsNotRemembered) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  struct Row {
    const char* what;
    std::vector<std::string> args;
    bool storeHuge;  // the store already holds a window size of 16384 x 16384 (from an older build)
  };
  const Row rows[] = {
      {"asked on the command line", {"--screen", "16384x16384"}, false},
      {"remembered from before", {}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    const std::string store = dir.str() + "/s.db";
    if (r.storeHuge) {
      SettingsStore s;
      ASSERT_TRUE(s.open(store));
      s.setInt("window-width", 16384);
      s.setInt("window-height", 16384);
      ASSERT_TRUE(s.save());
    }
    std::vector<std::string> args = {"--scene", "Menu", "--frames",     "5",
                                     "--store", store,  "--screenshot", dir.str() + "/shot.png"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    const GameResult g = runGame(args);
    ASSERT_EQ(g.status, 0) << g.errorOutput;
    const Image img = loadPng(dir.str() + "/shot.png");
    EXPECT_LE(img.width, 1280) << "the display (xvfb) is 1280 x 720";
    EXPECT_LE(img.height, 720);
    SettingsStore s;
    ASSERT_TRUE(s.open(store));
    EXPECT_LE(s.getInt("window-width", 0), 1280) << "the next launch opens a window that fits";
    EXPECT_LE(s.getInt("window-height", 0), 720);
  }
}

}  // namespace
}  // namespace qm::test
