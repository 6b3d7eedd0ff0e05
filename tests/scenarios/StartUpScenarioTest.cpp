// Start-up as the player gets it: screen classes, first launch, restored settings, the helicopter's placement,
// bad command lines and bad data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/SettingsStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

TEST(StartUpScenario, ScreenClassesAndVirtualResolution) {
  struct Row {
    const char* screen;
    const char* dpi;
    bool tablette, miniTablette, mini;
    float fictifWidth, fictifHeight, widthRatio, heightRatio;
  };
  const Row rows[] = {
      {"1280x720", "160", true, false, false, 800, 450, 1.6f, 1.6f},               // 8 in: large tablet
      {"1280x720", "300", false, true, false, 800, 450, 1.6f, 1.6f},               // 4.27 in: small tablet
      {"1280x720", "330", false, false, false, 800, 450, 1.6f, 1.6f},              // 3.88 in: neither
      {"699x400", "149", false, false, true, 800, 457.7969f, 0.87375f, 0.87375f},  // 699 long: Mini
      {"700x400", "149", false, false, false, 800, 457.1429f, 0.875f, 0.875f},     // 700 long: none of the three
      {"2340x1080", "480", false, true, false, 1040, 480, 2.25f, 2.25f},  // L/S 2.17 > 1.82: wider virtual screen
      {"1920x1080", "149", true, false, false, 800, 450, 2.4f, 2.4f},     // L/S 1.78 <= 1.82: shorter one
  };
  for (const Row& r : rows) {
    TempDir dir;
    const GameResult g = runGame({"--headless", "--scene", "Menu", "--screen", r.screen, "--dpi", r.dpi, "--frames",
                                  "2", "--store", dir.str() + "/s.db"});
    ASSERT_EQ(g.status, 0) << g.errorOutput;
    const auto& c = g.dump["config"];
    const std::string label = std::string(r.screen) + " @" + r.dpi;
    EXPECT_EQ(c["Tablette"], r.tablette) << label;
    EXPECT_EQ(c["MiniTablette"], r.miniTablette) << label;
    EXPECT_EQ(c["Mini"], r.mini) << label;
    EXPECT_NEAR(c["FictifWidth"].get<float>(), r.fictifWidth, 1e-3) << label;
    EXPECT_NEAR(c["FictifHeight"].get<float>(), r.fictifHeight, 1e-3) << label;
    EXPECT_NEAR(c["WidthRatio"].get<float>(), r.widthRatio, 1e-3) << label;
    EXPECT_NEAR(c["HeightRatio"].get<float>(), r.heightRatio, 1e-3) << label;
    EXPECT_FLOAT_EQ(c["screenDPI"].get<float>(), std::stof(r.dpi)) << label;
  }
}

TEST(StartUpScenario, FirstLaunchGivesDefaultsAndTheLaunchStampIsWrittenOnce) {
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  const GameResult first = runGame({"--headless", "--frames", "200", "--store", store});
  ASSERT_EQ(first.status, 0) << first.errorOutput;
  EXPECT_EQ(first.dump["scene"], "Menu") << "Boot -> Login -> Menu";
  const auto& c = first.dump["config"];
  EXPECT_EQ(c["STARS"], 0);
  EXPECT_EQ(c["CAR"], 1);
  EXPECT_NEAR(c["COLORCAR"][0].get<float>(), 0.4862745f, 1e-6);
  EXPECT_EQ(c["COLORCAR"][1], 0.0);
  EXPECT_EQ(c["COLORCAR"][2], 0.0);
  EXPECT_EQ(c["COLORCAR"][3], 1.0);
  EXPECT_EQ(c["Quality"], 1);
  EXPECT_EQ(c["missionTutorial"], true);
  EXPECT_EQ(c["isInitailzed"], true);
  ASSERT_TRUE(first.dump["prefs"].contains("secfirstlaunch"));
  const std::string stamp = first.dump["prefs"]["secfirstlaunch"];
  EXPECT_GT(std::stod(stamp), 5.0e8) << "seconds since 2010: more than 15 years by now";

  const GameResult second = runGame({"--headless", "--frames", "200", "--store", store});
  ASSERT_EQ(second.status, 0) << second.errorOutput;
  EXPECT_EQ(second.dump["prefs"]["secfirstlaunch"], stamp);
}

TEST(StartUpScenario, StoredSettingsAreRestoredAndTheHelicopterIsPlacedAtTheMapsStoredPose) {
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  {
    SettingsStore s;
    ASSERT_TRUE(s.open(store));
    s.setInt("stars", 17);
    s.setInt("pad", 2);
    s.setInt("quality", -1);
    s.setInt("tutorial", 0);
    s.setFloat("color-g", 0.5f);
    s.setFloat("lastposx1", 120.0f);
    s.setFloat("lastposy1", 35.0f);
    s.setFloat("lastposz1", -40.0f);
    s.setFloat("lastroty1", 90.0f);
    s.setFloat("lastposx2", 999.0f);  // another map's pose must not be used
    ASSERT_TRUE(s.save());
  }
  const GameResult g = runGame({"--headless", "--scene", "FreeFlight1", "--seconds", "1.5", "--store", store});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  const auto& c = g.dump["config"];
  EXPECT_EQ(c["STARS"], 17);
  EXPECT_EQ(c["PadMode"], 2);
  EXPECT_EQ(c["Quality"], -1);
  EXPECT_EQ(c["missionTutorial"], false);
  EXPECT_FLOAT_EQ(c["COLORCAR"][1].get<float>(), 0.5f);
  ASSERT_TRUE(g.dump["player"].is_object()) << "the helicopter is named Player";
  const auto& p = g.dump["player"]["position"];
  EXPECT_NEAR(p[0].get<float>(), 120.0f, 0.5f);
  EXPECT_NEAR(p[2].get<float>(), -40.0f, 0.5f);
  EXPECT_NEAR(g.dump["player"]["euler"][1].get<float>(), 90.0f, 1.0f);
  EXPECT_EQ(c["Step"], 5) << "controls shown after one second";
  EXPECT_EQ(c["showGUI"], true);
}

TEST(StartUpScenario, AStoredQualityThatIsNotALevelFliesAtTheDefaultLevelWithDecorationsShown) {
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  {
    SettingsStore s;
    ASSERT_TRUE(s.open(store));
    s.setInt("quality", 7);
    ASSERT_TRUE(s.save());
  }
  const GameResult g = runGame({"--headless", "--scene", "FreeFlight1", "--seconds", "1", "--store", store});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  EXPECT_EQ(g.dump["config"]["Quality"], 1);
  EXPECT_FLOAT_EQ(g.dump["config"]["ObjectDistance"].get<float>(), 550.0f) << "the high level's decoration distance";
  EXPECT_EQ(g.dump["prefs"]["quality"], 7) << "the stored value itself is left for the pause menu to overwrite";
}

TEST(StartUpScenario, ACorruptStoreIsMovedAsideAndTheGameStartsFromDefaults) {
  TempDir dir;
  const std::string store = dir.write("s.db", "this is not a database, it is a shopping list");
  const GameResult g = runGame({"--headless", "--scene", "Menu", "--frames", "3", "--store", store});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  EXPECT_EQ(g.dump["config"]["CAR"], 1);
  bool movedAside = false;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("s.db.corrupt-", 0) == 0) movedAside = true;
  EXPECT_TRUE(movedAside) << "the broken file is kept for the player, not deleted";
}

TEST(StartUpScenario, BadArgumentsAndBadDataGiveOneLineReasonsAndNonZeroExits) {
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* reason;
  };
  TempDir dir;
  dir.write("assets/project.json", "{}");
  dir.write("assets/scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  dir.write("input.txt", "0.5 key W down\n1.0 jump high\n");
  const Row rows[] = {
      {{"--frames", "ten"}, 2, "--frames needs a whole number"},
      {{"--screen", "wide"}, 2, "--screen needs a size like 1280x720"},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"--frames", "1", "--seconds", "1"}, 2, "cannot be used together"},
      {{"--headless", "--scene", "Nowhere", "--frames", "1"}, 3, "no scene named 'Nowhere'"},
      {{"--headless", "--assets", dir.str() + "/assets", "--scene", "Broken", "--frames", "1"},
       3,
       "scenes/Broken.json: /objects/0/components/0/type: unknown component type 'Nope'"},
      {{"--headless", "--input", dir.str() + "/input.txt", "--frames", "1"}, 3, "input.txt:2: unknown verb 'jump'"},
      {{"--headless", "--input", dir.str() + "/missing.txt", "--frames", "1"}, 2, "cannot read"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> args = r.args;
    args.push_back("--store");
    args.push_back(dir.str() + "/s.db");
    const GameResult g = runGame(args);
    EXPECT_EQ(g.status, r.status) << r.reason << "\n" << g.errorOutput;
    EXPECT_NE(g.errorOutput.find(r.reason), std::string::npos) << g.errorOutput;
    EXPECT_NE(g.errorOutput.find("quenmarsh: "), std::string::npos);
  }
}

}  // namespace
}  // namespace qm::test
