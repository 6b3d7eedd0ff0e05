// Start-up as the player gets it: screen classes, first launch, restored settings, the helicopter's placement,
// bad command lines and bad data files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/store/SettingsStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

// Reads the whole file in binary, so two results can be compared byte for byte. A file that cannot
// be opened gives an empty string and no error; callers that need content must check for it
// themselves.
std::string readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each row starts the game without a window and compares the config it dumps. Rows sit in pairs
// around the limits: 300 and 330 dpi for the small tablet, 699 and 700 pixels for Mini, side
// ratios 1.78 and 2.17 around 1.82.
TEST(StartUpScenario, ScreenClassesAndVirtualResolution) {
  struct Row {
    const char* screen;
    const char* dpi;
    bool tablette, miniTablette, mini;
    // The real size divided by the ratio gives the virtual size, with one ratio for both axes so
    // nothing is stretched. Up to a side ratio of 1.82 the virtual width is 800: 1280 / 1.6 = 800
    // and 720 / 1.6 = 450. Above it the virtual height is 480: 1080 / 2.25 = 480 and 2340 / 2.25 =
    // 1040.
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
    // A new folder for each row gives each run an empty store, so no setting written by one screen
    // size reaches the next.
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

// Two runs share one store. The first finds nothing there and must show the defaults and write the
// stamp; the second must find that stamp and leave it alone.
TEST(StartUpScenario, FirstLaunchGivesDefaultsAndTheLaunchStampIsWrittenOnce) {
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  // No --scene is given, so the run goes through the normal start scenes; 200 frames must be
  // enough to reach the menu.
  const GameResult first = runGame({"--headless", "--frames", "200", "--store", store});
  ASSERT_EQ(first.status, 0) << first.errorOutput;
  EXPECT_EQ(first.dump["scene"], "Menu") << "Boot -> Login -> Menu";
  const auto& c = first.dump["config"];
  EXPECT_EQ(c["STARS"], 0);
  EXPECT_EQ(c["CAR"], 1);
  // 0.4862745 is 124 / 255 rounded, so it is compared with a tolerance. The other channels are 0
  // and 1, which a float holds exactly.
  EXPECT_NEAR(c["COLORCAR"][0].get<float>(), 0.4862745f, 1e-6);
  EXPECT_EQ(c["COLORCAR"][1], 0.0);
  EXPECT_EQ(c["COLORCAR"][2], 0.0);
  EXPECT_EQ(c["COLORCAR"][3], 1.0);
  EXPECT_EQ(c["Quality"], 1);
  EXPECT_EQ(c["missionTutorial"], true);
  EXPECT_EQ(c["isInitailzed"], true);
  // The dump is const here, and reading a missing key of a const JSON object with [] is undefined,
  // so the key is checked first.
  ASSERT_TRUE(first.dump["prefs"].contains("secfirstlaunch"));
  const std::string stamp = first.dump["prefs"]["secfirstlaunch"];
  // 5.0e8 seconds are about 15.8 years, so the check also depends on the test machine's clock
  // being right.
  EXPECT_GT(std::stod(stamp), 5.0e8) << "seconds since 2010: more than 15 years by now";

  const GameResult second = runGame({"--headless", "--frames", "200", "--store", store});
  ASSERT_EQ(second.status, 0) << second.errorOutput;
  // Compared as text, so even a stamp rewritten a fraction of a second later would show.
  EXPECT_EQ(second.dump["prefs"]["secfirstlaunch"], stamp);
}

TEST(StartUpScenario, StoredSettingsAreRestoredAndTheHelicopterIsPlacedAtTheMapsStoredPose) {
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  {
    // The block ends this object's life before the game opens the same file.
    SettingsStore s;
    ASSERT_TRUE(s.open(store));
    s.setInt("stars", 17);
    s.setInt("pad", 2);
    // Minus one is a real level and must come back unchanged, unlike the 7 in the next test, which
    // is replaced by 1.
    s.setInt("quality", -1);
    s.setInt("tutorial", 0);
    s.setFloat("color-g", 0.5f);
    // The respawn pose of start point 12 (by the east farm), as the mission manager stores it when that mission
    // is chosen; the manager then finds that start point nearest and keeps the helicopter there.
    s.setFloat("lastposx1", 820.0f);
    s.setFloat("lastposy1", 37.65f);
    s.setFloat("lastposz1", -126.0f);
    s.setFloat("lastroty1", 90.0f);
    // Only x is set for the second map, to a value far from 820, so a mix-up of the two poses
    // fails the position check below.
    s.setFloat("lastposx2", 999.0f);  // another map's pose must not be used
    ASSERT_TRUE(s.save());
  }
  // One and a half seconds lets the run pass the one-second mark at which the controls appear,
  // which the Step check at the end relies on.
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
  // Only x and z are compared, within half a unit; the height is left out of the check.
  EXPECT_NEAR(p[0].get<float>(), 820.0f, 0.5f);
  EXPECT_NEAR(p[2].get<float>(), -126.0f, 0.5f);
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
  // The config holds the level in use and prefs holds what is stored. Here the two must differ: 1
  // in use, 7 still stored.
  EXPECT_EQ(g.dump["config"]["Quality"], 1);
  EXPECT_FLOAT_EQ(g.dump["config"]["ObjectDistance"].get<float>(), 550.0f) << "the high level's decoration distance";
  EXPECT_EQ(g.dump["prefs"]["quality"], 7) << "the stored value itself is left for the pause menu to overwrite";
}

TEST(StartUpScenario, ADamagedStoreIsMovedAsideButWhatIsNotAStoreIsRefusedUntouched) {
  struct Row {
    const char* what;
    // Returns void because the ASSERT macros used in some of these functions compile only in a
    // function without a return value.
    std::function<void(const std::string&)> make;  // puts something at the store's path
    int status;
    bool movedAside;
  };
  const Row rows[] = {
      // A saved store cut short: the game starts from defaults and keeps the old file aside.
      {"damaged store",
       [](const std::string& f) {
         {
           SettingsStore s;
           ASSERT_TRUE(s.open(f));
           // 300 values of 200 characters make about 60,000 bytes, so cutting the file in half
           // surely removes saved data and not just unused space at the end.
           for (int n = 0; n < 300; ++n) s.setString("mission_" + std::to_string(n), std::string(200, 'm'));
           // Differs from the default of 1, so the CAR check below can tell a start from defaults
           // from one that still read the old value.
           s.setInt("car", 3);
           ASSERT_TRUE(s.save());
         }
         // The cut keeps the start of the file as it was saved. That is what sets this row apart
         // from the text file, which was never a store and must be refused.
         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
       },
       0, true},
      // The player's own file given by mistake: refused, not renamed.
      {"text file", [](const std::string& f) { std::ofstream(f) << "this is not a database, it is a shopping list"; },
       2, false},
      // Neither a FIFO nor a folder is opened as a store (a FIFO would hang the start).
      {"fifo", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, 2, false},
      {"folder", [](const std::string& f) { std::filesystem::create_directory(f); }, 2, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    const std::string store = dir.str() + "/s.db";
    r.make(store);
    // Only a regular file is read. Opening a FIFO that nobody writes to would block the test
    // itself, and a folder has no bytes to compare.
    const std::string before = std::filesystem::is_regular_file(store) ? readAll(store) : "";
    RunOptions options;
    options.timeoutSeconds = 60;
    const GameResult g = runGame({"--headless", "--scene", "Menu", "--frames", "3", "--store", store}, options);
    ASSERT_EQ(g.status, r.status) << g.errorOutput;
    bool movedAside = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("s.db.corrupt-", 0) == 0) movedAside = true;
    EXPECT_EQ(movedAside, r.movedAside) << "the broken file is kept for the player, not deleted";
    if (r.status == 0) {
      EXPECT_EQ(g.dump["config"]["CAR"], 1) << "defaults";
    } else {
      EXPECT_NE(g.errorOutput.find("quenmarsh: --store: '" + store + "' is not a settings database of this game"),
                std::string::npos)
          << g.errorOutput;
      // A regular file must keep its exact bytes. For the FIFO and the folder it is enough that
      // something still stands at the path; a text file that had been renamed would fail here too,
      // as nothing would be left.
      EXPECT_TRUE(std::filesystem::is_regular_file(store) ? readAll(store) == before : std::filesystem::exists(store));
    }
  }
}

TEST(StartUpScenario, AStoreThatCannotBeWrittenIsReadAndTheGameSaysProgressIsNotSaved) {
  // Root writes any file; the run is made as the "nobody" account, which needs to reach the program and its data.
  if (!unprivilegedCanRunGame()) GTEST_SKIP() << "the checkout lies in a folder the nobody account cannot enter";
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  {
    SettingsStore s;
    ASSERT_TRUE(s.open(store));
    s.setInt("stars", 17);
    ASSERT_TRUE(s.save());
  }
  // This replaces all permission bits, leaving read-only for everyone. Read for others is needed
  // because the game runs under a different account from the one that made the file.
  std::filesystem::permissions(store, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
  RunOptions asPlayer;
  asPlayer.unprivileged = true;
  const GameResult g = runGame({"--headless", "--scene", "Menu", "--frames", "3", "--store", store}, asPlayer);
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  EXPECT_EQ(g.dump["config"]["STARS"], 17) << "the stored progress is there for the run";
  EXPECT_NE(g.errorOutput.find("Progress cannot be saved"), std::string::npos) << g.errorOutput;
  bool shown = false;
  for (const auto& l : g.dump["labels"])
    if (l["text"].get<std::string>().find("Progress cannot be saved") != std::string::npos) shown = true;
  EXPECT_TRUE(shown) << "the notice is drawn over the game";
  // The loop alone would pass on an empty folder, so the count also proves that the store is still
  // there.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    ++files;
    EXPECT_EQ(e.path().filename(), "s.db") << "nothing is moved aside or written beside it";
  }
  EXPECT_EQ(files, 1u);
}

TEST(StartUpScenario, BadArgumentsAndBadDataGiveOneLineReasonsAndNonZeroExits) {
  struct Row {
    std::vector<std::string> args;
    // 2 when an argument or its value is refused, such as a missing input file; 3 when the scene
    // or file content it leads to is bad, such as an unknown verb inside a readable input file.
    int status;
    std::string reason;
  };
  // One folder serves all rows and must exist before the table, because the rows build their paths
  // from it.
  TempDir dir;
  dir.write("assets/project.json", "{}");
  dir.write("assets/scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  dir.write("input.txt", "0.5 key W down\n1.0 jump high\n");
  dir.write("step/project.json", R"({"fixedTimestep": 1e-30})");
  // 1e400 is beyond the largest double, about 1.8e308. The number starts at the eighth character
  // of the line, which gives the column in the expected reason.
  dir.write("huge/project.json", R"({"//": 1e400})");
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
      {{"--headless", "--input", dir.str(), "--frames", "1"}, 2, "--input: '" + dir.str() + "' is a folder"},
      // Values that would never let a run end.
      {{"--headless", "--frame-dt", "1e-50", "--seconds", "1"}, 2, "--frame-dt needs seconds from 0.001 to 1"},
      {{"--headless", "--assets", dir.str() + "/step", "--frames", "1"},
       3,
       "step/project.json: /fixedTimestep: expected seconds from 0.001 to 0.1"},
      {{"--headless", "--assets", dir.str() + "/huge", "--frames", "1"},
       3,
       "huge/project.json: not valid JSON: line 1, column 8: the number 1e400 is out of range"},
      // Arguments that used to be dropped without a word.
      {{"--headless", "--assets", "", "--frames", "1"}, 2, "--assets needs a folder, got an empty one"},
      {{"--headless", "--store", "", "--frames", "1"}, 2, "--store needs a file path, got an empty one"},
      {{"--headless", "--language", "Klingon", "--frames", "1"}, 2, "--language: no language named 'Klingon'"},
      {{"--headless", "--screenshot", dir.str() + "/shot.png", "--frames", "1"},
       2,
       "--screenshot needs a window: it cannot be used with --headless"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> args = r.args;
    // Added after the row's own arguments, so the row with an empty --store passes the option
    // twice; the empty value must be refused although a good one follows.
    args.push_back("--store");
    args.push_back(dir.str() + "/s.db");
    RunOptions options;
    options.timeoutSeconds = 60;
    const GameResult g = runGame(args, options);
    EXPECT_EQ(g.status, r.status) << r.reason << "\n" << g.errorOutput;
    EXPECT_NE(g.errorOutput.find(r.reason), std::string::npos) << g.errorOutput;
    EXPECT_NE(g.errorOutput.find("quenmarsh: "), std::string::npos);
  }
  // The row that asks for a screenshot without a window must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
}

TEST(StartUpScenario, BrokenDataMetAfterStartUpEndsTheRunWithExit3AndItsReason) {
  namespace fs = std::filesystem;
  // Changes the first match only, and fails if the text is not found, so a change in the game's
  // assets cannot quietly turn a row into a run on good data. The file is read completely before
  // it is opened again and emptied.
  auto replace = [](const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readAll(file.string());
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  };
  struct Row {
    const char* what;
    std::vector<std::string> args;
    std::function<void(const fs::path& assets)> breakData;
    std::string reason;  // the line on stderr after "quenmarsh: "
  };
  const Row rows[] = {
      // The flying map would go on without a helicopter.
      {"broken helicopter template",
       {"--scene", "FreeFlight1", "--seconds", "3"},
       [&](const fs::path& a) {
         replace(a / "templates/Helicopters/Heli1.json", "\"object\": {", "\"object\": {\"rotors\": 4, ");
       },
       "templates/Helicopters/Heli1.json: /object/rotors: unknown key"},
      // The boot would stay in Boot.
      {"broken Login scene",
       {"--seconds", "3"},
       [&](const fs::path& a) { replace(a / "scenes/Login.json", "{", "{\"//\": 1e400, "); },
       "scenes/Login.json: not valid JSON: line 1, column 8: the number 1e400 is out of range"},
      // The map would have no ground.
      {"missing terrain file",
       {"--scene", "FreeFlight1", "--seconds", "3"},
       [](const fs::path& a) { fs::remove(a / "terrain/FreeFlight1.qmhf"); },
       "terrain 'Terrain': "},
      // Every text would show as "?".
      {"strings nested too deep",
       {"--scene", "Menu", "--seconds", "3"},
       [](const fs::path& a) {
         // The tags are balanced, so depth is the only error. The root is level 1 and takes 11
         // bytes; the next 63 tags take 189 and reach level 64. The 64th inner tag therefore
         // starts at byte 200, counted from zero, and its name at byte 201, which is column 202.
         std::string deep;
         for (int i = 0; i < 50000; ++i) deep += "<a>";
         for (int i = 0; i < 50000; ++i) deep += "</a>";
         std::ofstream(a / "Localization/values/strings.xml") << "<resources>" << deep << "</resources>";
       },
       "Localization/values/strings: line 1, column 202 (byte 201): elements are nested deeper than 64 levels"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row breaks its own copy of the assets, so the errors do not add up and the real assets
    // stay as they are.
    TempDir dir;
    const fs::path assets = copyOfGameAssets(dir.str());
    r.breakData(assets);
    std::vector<std::string> args = {"--headless", "--assets", assets.string(), "--store", dir.str() + "/s.db"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    const GameResult g = runGame(args);
    EXPECT_EQ(g.status, 3) << g.errorOutput;
    EXPECT_NE(g.errorOutput.find("quenmarsh: " + r.reason), std::string::npos) << g.errorOutput;
    // Even a run that ends with an error must leave a dump, since the frame number is read from
    // it.
    ASSERT_TRUE(g.dump.is_object());
    // The limit says something only while it stays below the number of frames in the 3 seconds
    // each row asks for.
    EXPECT_LT(g.dump["frame"].get<int>(), 120) << "the run ends at the frame the error is met, not at --seconds";
  }
}

TEST(StartUpScenario, AStoredModelNumberWithoutAModelFliesTheFirstHelicopter) {
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  {
    SettingsStore s;
    ASSERT_TRUE(s.open(store));
    s.setInt("car", 7);  // a model of another build
    ASSERT_TRUE(s.save());
  }
  // Unlike the broken template above, an unknown model number is no error: the run must exit with
  // 0 and still have a player object.
  const GameResult g = runGame({"--headless", "--scene", "FreeFlight1", "--seconds", "2", "--store", store});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  EXPECT_TRUE(g.dump["player"].is_object()) << "Heli1 stands in";
}

}  // namespace
}  // namespace qm::test
