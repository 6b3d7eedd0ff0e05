// A headless run draws nothing, yet what it reports of the screen is what a windowed run of the same script
// reports: the labels of the dump (text, rect, style, glyphs), the widgets (rects, interactable), and the buttons a
// tap reaches. Each script runs in a window (under a virtual display in CI) and headless, and the two are compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

TEST(HeadlessScenario, TheScreenReadsTheSameHeadlessAsInAWindow) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display (make test runs under xvfb-run)";
  struct Row {
    const char* what;
    const char* script;
    const char* seconds;
    float mapWidth;  // the map button's width at the end: 240 folded, 1152 open
  };
  const Row rows[] = {
      // The map button in the top right corner opens the map over most of the screen.
      {"a tap opens the map", "2 tap 1100 100\n", "5", 1152.0f},
      // A tap anywhere on the open map folds it again.
      {"a second tap folds it", "2 tap 1100 100\n5 tap 640 360\n", "7", 240.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    const std::string input = dir.write("input.txt", r.script);
    // A file where the store's folder should be: the app's notice is drawn as a label in every frame.
    dir.write("plain", "not a folder");
    const std::vector<std::string> args = {"--scene", "FreeFlight1", "--screen", "1280x720", "--seconds",
                                           r.seconds, "--input",     input,      "--store",  dir.str() + "/plain/s.db"};
    std::vector<std::string> headlessArgs = args;
    headlessArgs.insert(headlessArgs.begin(), "--headless");
    const GameResult windowed = runGame(args);
    const GameResult headless = runGame(headlessArgs);
    ASSERT_EQ(windowed.status, 0) << windowed.errorOutput;
    ASSERT_EQ(headless.status, 0) << headless.errorOutput;

    EXPECT_EQ(headless.dump["labels"], windowed.dump["labels"]);
    // Without a store the player is new, so the flying lesson runs and types its first instruction. The typewriter
    // adds at most one letter a frame, so how much of it shows depends on the frame rate: that text is left out.
    const auto untyped = [](const nlohmann::json& widgets) {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& w : widgets)
        if (w["object"] != "InstructionText") out.push_back(w);
      return out;
    };
    EXPECT_EQ(untyped(headless.dump["widgets"]), untyped(windowed.dump["widgets"]));
    // Besides the notice, the labels are the instruments' digits and the widgets the instrument board's texts.
    std::vector<nlohmann::json> notices, mapButtons;
    for (const auto& label : windowed.dump["labels"])
      if (label["style"] != "GameLabelSpeed2") notices.push_back(label);
    for (const auto& widget : windowed.dump["widgets"])
      if (widget["object"] == "MapButton") mapButtons.push_back(widget);
    ASSERT_EQ(notices.size(), 1u) << "the notice";
    EXPECT_TRUE(notices[0]["glyphsPresent"].get<bool>());
    ASSERT_EQ(mapButtons.size(), 1u);
    EXPECT_EQ(mapButtons[0]["rect"][2].get<float>(), r.mapWidth) << "the tap reached the button";
  }
}

}  // namespace
}  // namespace qm::test
