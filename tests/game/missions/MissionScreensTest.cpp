// The mission screens built from the game's own template: the briefing's title, stars and goal lines, its waiting
// text and go button; the win screen's stored best; the lost screen's two forms; Enter on the main button; the
// dialog layer's panel switching; the second button's picture by mission type and the control sizes by device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/TextResources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIText.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/StartUp.h"
#include "game/core/StoredKeys.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/LoadingMissionGui.h"
#include "game/missions/LostGui.h"
#include "game/missions/ManageDialog.h"
#include "game/missions/ManageGUI.h"
#include "game/missions/WinGui.h"
#include "support/GameProject.h"

namespace {

// Shared by the probe and the tests without a pointer to the component. SetUp empties it for each
// test, and a test that checks row by row has to empty it again itself.
std::vector<std::string> gManagerCalls;

// Stands in for the mission manager on "Missions": records the button operations it is called with.
class ScreensManagerProbe : public qm::Behaviour {
 public:
  void record(const std::string& op) { gManagerCalls.push_back(op); }
};

}  // namespace

// Each operation gets a lambda with its own copy of the name, so one record method can tell them
// apart. The string argument of the call is ignored. A button bound to an operation that is not in
// this list leaves no entry in gManagerCalls.
QM_COMPONENT(ScreensManagerProbe, qm::Behaviour) {
  for (const char* op : {"onClickLaunchMission", "onClickWinEndMission", "onClickRetryMission", "onClickLostEndRetry",
                         "onClickLostEndAbort", "onClickLoadingRefuelEnd"})
    type.op(op, std::function<void(ScreensManagerProbe&, const std::string&)>(
                    [name = std::string(op)](ScreensManagerProbe& p, const std::string&) { p.record(name); }));
}

namespace {

// Twenty frames make one second. The waits in the tests stop a frame or more on either side of the
// moment they check, so a longer frame needs those waits worked out again.
constexpr float kScreensFrame = 0.05f;

// Catalogue rows the screens are checked on, as the catalogue has them (texts in English).
OneMission record(int id) {
  // A row found in Config::AllMissions wins; the switch below only serves an id that the catalogue
  // does not hold.
  if (StartUp::setAllMissions && Config::AllMissions.empty()) StartUp::setAllMissions();
  for (const OneMission& m : Config::AllMissions)
    if (m.Id == id) return m;
  OneMission m;
  m.Id = id;
  switch (id) {
    case 4:  // checkpoint course against the clock
      // A star3 of 0 is the clean course goal: the briefing is expected to print "No rings
      // touched" for it and not a number. The signs stay at their defaults here, unlike in the
      // other rows.
      m.Type = 5, m.star3 = 0, m.star2 = 38, m.starmsg = "Time", m.starunite = "sec";
      break;
    case 10:  // demolition: objects destroyed
      m.Type = 30, m.HasSB = true, m.star3 = 9, m.star2 = 7, m.starmsg = "Objects destroyed", m.starsigne3 = "=",
      m.starsigne2 = ">=";
      break;
    case 13:  // container ship
      m.Type = 39, m.HasSB = true, m.star3 = 0, m.star2 = 1, m.starmsg = "Stars collected", m.starsigne3 = "=",
      m.starsigne2 = "=";
      break;
    default:  // the rescues and the tutorials: stars collected
      // Ids 1 and 41 get type 33, any other id that lands here gets 34, so ids 2 and 5 are
      // rescues.
      m.Type = id == 1 || id == 41 ? 33 : 34, m.star3 = 2, m.star2 = 1, m.starmsg = "Stars collected",
      m.starsigne3 = "=", m.starsigne2 = "=";
      break;
  }
  return m;
}

// Each test gets a new world with the two UI templates, English texts and a probe in the manager's
// place. The configuration, stored values, input state, text root and localization instance are
// global, so SetUp resets them before anything is built on them.
class MissionScreensTest : public testing::Test {
 protected:
  void SetUp() override {
    Config::resetToDefaults();
    qm::installPrefs(qm::SettingsStore{});
    qm::InputState::instance().reset();
    gManagerCalls.clear();
    ASSERT_TRUE(qm::test::installGameProject());
    // The text root is global to the process; it is kept here so that TearDown can put it back for
    // the tests that follow.
    savedRoot_ = qm::TextResources::root();
    qm::TextResources::setRoot(QM_DEFAULT_ASSETS);
    FPLocalization::Instance = nullptr;
    world = std::make_unique<qm::World>();
    assets = std::make_unique<qm::AssetDatabase>(QM_DEFAULT_ASSETS);
    world->setSceneSource(assets.get());
    world->addSystem(std::make_unique<qm::InputSystem>());
    qm::GameObject& loc = world->createObject("Localization");
    // The object stays inactive until forceLanguage is set, so that the component is activated
    // with English already chosen. The expected texts below depend on it.
    loc.setActive(false);
    loc.addComponent<FPLocalization>().forceLanguage = "english";
    loc.setActive(true);
    world->createObject("Missions").addComponent<ScreensManagerProbe>();
    for (const char* name : {"UI/FlightControls", "UI/MissionScreens"}) {
      std::string error;
      qm::GameObject* t = world->loadTemplate(name, &error);
      ASSERT_NE(t, nullptr) << error;
      // The copy takes the template's own name because the lookups go by path, such as
      // "MissionScreens/Canvas/...", and would miss a copy under another name.
      world->instantiate(*t).setName(t->name());
    }
    frame();
    loading = world->findComponent<LoadingMissionGui>("LoadingMissionBox");
    win = world->findComponent<WinGui>("WinBox");
    lost = world->findComponent<LostGui>("LostBox");
    gui = world->findComponent<ManageGUI>("GuiControl");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these four
    // pointers without checking them.
    ASSERT_TRUE(loading && win && lost && gui);
  }
  void TearDown() override {
    world->clear();
    // The world has to go here, while assets still exists. It was given a raw pointer to assets,
    // and members are destroyed in reverse order of declaration, which would take assets first.
    world.reset();
    FPLocalization::Instance = nullptr;
    qm::TextResources::setRoot(savedRoot_);
    qm::InputState::instance().reset();
    qm::ProjectSettings::install(qm::ProjectSettings());
  }

  void frame(float dt = kScreensFrame) { world->frame(dt); }
  void seconds(float s) {
    // The small margin keeps rounding in the summed float from adding a frame: seconds(0.15f) runs
    // at t = 0, 0.05 and 0.10 and stops at 0.15, which makes three frames.
    for (float t = 0.0f; t < s - 1e-4f; t += kScreensFrame) frame();
  }
  // Press and release get a frame each, so the key is seen down and then up, and the next call
  // counts as a new press. One call therefore also moves the clock by 0.1 s.
  void pressEnter() {
    qm::InputState::instance().keyEvent(qm::Key::Return, true);
    frame();
    qm::InputState::instance().keyEvent(qm::Key::Return, false);
    frame();
  }
  // A retained text of the screens by its path under the dialog layer.
  std::string textAt(const std::string& path) {
    // The path has to name an object that carries a UIText. If nothing is found, the check fails
    // but the test goes on with an empty string.
    qm::GameObject* o = world->find("MissionScreens/Canvas/" + path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<qm::UIText>()->text : std::string();
  }
  bool shown(const std::string& path) {
    // A null from find counts as not shown, since a hidden object may not be found at all. The
    // path must therefore be spelt exactly for a false to mean hidden.
    qm::GameObject* o = world->find("MissionScreens/Canvas/" + path);
    return o && o->activeInHierarchy();
  }
  // How many of the three star pictures under `panel` show the lit star.
  int litIn(const std::string& panel) {
    // Counts by texture name, so a star at scale zero still counts as lit. A star that is not
    // found fails the check and adds nothing.
    int n = 0;
    for (const char* s : {"Star1", "Star2", "Star3"}) {
      qm::GameObject* o = world->find("MissionScreens/Canvas/" + panel + "/" + s);
      EXPECT_NE(o, nullptr) << panel << s;
      if (o && o->getComponent<qm::UIImage>()->texture == "ui/star_on") ++n;
    }
    return n;
  }

  std::unique_ptr<qm::World> world;
  std::unique_ptr<qm::AssetDatabase> assets;
  LoadingMissionGui* loading = nullptr;
  WinGui* win = nullptr;
  LostGui* lost = nullptr;
  ManageGUI* gui = nullptr;

 private:
  std::string savedRoot_;
};

// These prefixes end in a slash and go in front of an object's name. litIn adds its own slash, so
// it takes the panel's path without one.
const std::string kBriefing = "LoadingPanel/Box/UILoadingMission/";
const std::string kWin = "WinPanel/Box/";
const std::string kLost = "LostPanel/Box/";

TEST_F(MissionScreensTest, TheBriefingShowsTitleStoredStarsAndGoalLines) {
  struct Row {
    int id;
    int storedUnder;  // "mission_" + this holds the best
    int best;
    int lit;
    const char* title;
    const char* three;
    const char* two;
  };
  // A null title means the localized one for that id. Goal lines without a unit end in a space,
  // which is where "sec" follows the number for id 4.
  const Row rows[] = {
      {4, 4, 0, 0, nullptr, ": No rings touched", ": Time <= 38 sec"},                   // clean course goal
      {10, 10, 2, 2, nullptr, ": Objects destroyed = 9 ", ": Objects destroyed >= 7 "},  // signs of their own
      {13, 13, 1, 1, nullptr, ": All containers right side up", ": Stars collected = 1 "},
      {2, 2, 3, 3, nullptr, ": Stars collected = 2 ", ": Stars collected = 1 "},      // best 3 lights all three
      {41, 1, 2, 2, "Tutorial", ": Stars collected = 2 ", ": Stars collected = 1 "},  // map 2 tutorial reads id 1
      {5, 5, 7, 3, nullptr, ": Stars collected = 2 ", ": Stars collected = 1 "},      // a bad stored value lights all
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("id " + std::to_string(r.id));
    // Everything stored is removed first, so the lit stars can only come from the one key written
    // next. For id 41 that key is 1, which shows that the best is not read under 41.
    qm::prefs().deleteAll();
    stored::mission.write(r.storedUnder, r.best);
    Config::currentMISSION = record(r.id);
    loading->showLoadingMission(true, 0);
    frame();
    const std::string title = r.title ? r.title : FPLocalization::Instance->GetAS("level_titles", r.id - 1);
    EXPECT_EQ(textAt(kBriefing + "NbMission"), title);
    // Description tables count from 0: id 4 reads entry 0 of level_description_3. Id 41 uses table
    // 0, the same one as id 1.
    EXPECT_EQ(textAt(kBriefing + "Objective"),
              FPLocalization::Instance->GetAS("level_description_" + std::to_string(r.id == 41 ? 0 : r.id - 1), 0));
    EXPECT_EQ(litIn("LoadingPanel/Box/UILoadingMission"), r.lit);
    EXPECT_EQ(textAt(kBriefing + "goalScore3"), r.three);
    EXPECT_EQ(textAt(kBriefing + "goalScore2"), r.two);
    EXPECT_EQ(textAt(kBriefing + "goalScore1"), ": Complete the mission");
    EXPECT_TRUE(shown("LoadingPanel/Box/UILoadingMission"));
    EXPECT_FALSE(shown("LoadingPanel/Box/UIRefuel"));
    loading->showLoadingMission(false, 0);
    frame();
    EXPECT_FALSE(shown("LoadingPanel"));
  }
}

TEST_F(MissionScreensTest, TheWaitingTextCyclesUntilTheGoButtonShowsAt3Point8Seconds) {
  Config::currentMISSION = record(4);
  loading->showLoadingMission(true, 0);
  // The first text is taken before any frame has run, so it is the one that showLoadingMission
  // itself sets.
  std::vector<std::string> texts{textAt(kBriefing + "BtLoading/Loading")};
  float t = 0.0f;
  while (t < 3.7f) {
    frame();
    t += kScreensFrame;
    // A counter back at exactly zero marks the frame in which the text has just moved on, so each
    // step is collected once, however many frames it lasts.
    if (loading->countLoading2 == 0.0f) texts.push_back(textAt(kBriefing + "BtLoading/Loading"));
    EXPECT_FALSE(shown(kBriefing + "BtGo")) << t << " s";
    EXPECT_TRUE(shown(kBriefing + "BtLoading")) << t << " s";
  }
  // The dots grow to three and shrink again. "Loading" comes twice at the start: once from opening
  // the screen and once from the first step of the counter.
  const std::vector<std::string> cycle{"Loading",   "Loading",  "Loading.", "Loading..", "Loading...",
                                       "Loading..", "Loading.", "Loading",  "Loading."};
  ASSERT_GE(texts.size(), cycle.size());
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + cycle.size()), cycle);
  // The loop stops at about 3.7 s; three more frames lead to about 3.85 s, just past the 3.8 s at
  // which the buttons change places.
  seconds(0.15f);
  EXPECT_TRUE(shown(kBriefing + "BtGo"));
  EXPECT_FALSE(shown(kBriefing + "BtLoading"));
}

TEST_F(MissionScreensTest, TheRefuelScreenShowsTheFlightFiguresAndFillsItsBar) {
  Config::DistanceKM = 12.345f;
  Config::MaxSpeed = 30.4f;
  stored::findstars.write(1, 4);
  // Type 1 opens the refuel screen where 0 opens the briefing. The texts are read with no frame in
  // between, so the call has to fill them in itself.
  loading->showLoadingMission(true, 1);
  EXPECT_TRUE(shown("LoadingPanel/Box/UIRefuel"));
  EXPECT_FALSE(shown("LoadingPanel/Box/UILoadingMission"));
  EXPECT_EQ(textAt("LoadingPanel/Box/UIRefuel/KMtext"), "Total distance: 12.3 km");
  // The factor is about four, 30.4 giving 122; a plain conversion from metres per second would
  // give 109.
  EXPECT_EQ(textAt("LoadingPanel/Box/UIRefuel/Speedtext"), "Top speed: 122 km/h");
  EXPECT_EQ(textAt("LoadingPanel/Box/UIRefuel/Startext"), "Bonus stars found: 4 / 10");
  seconds(1.9f);
  qm::GameObject* bar = world->find("MissionScreens/Canvas/LoadingPanel/Box/UIRefuel/ProgressBack/foregroundProgress");
  ASSERT_NE(bar, nullptr);
  // The bar fills over the same 3.8 s as the briefing's wait: 1.9 s is half of it, and the
  // tolerance covers less than two frames of 0.05 s. At 3.9 s it has to be full.
  EXPECT_NEAR(bar->getComponent<qm::UIImage>()->fillAmount, 0.5f, 0.02f);
  seconds(2.0f);
  EXPECT_FLOAT_EQ(bar->getComponent<qm::UIImage>()->fillAmount, 1.0f);
  EXPECT_TRUE(shown("LoadingPanel/Box/UIRefuel/BtGoFUEL"));
}

TEST_F(MissionScreensTest, TheWinScreenKeepsOnlyABetterResult) {
  struct Row {
    int id;
    int key;  // "mission_" + key holds the best
    int storedBest;
    int stars;      // stars won
    int keptBest;   // best stored afterwards
    int starsGain;  // growth of the stars owned
  };
  // storedBest and stars decide the last two columns: the best becomes the larger of the two, and
  // the stars owned grow by the difference only if it is positive. With a best of 2 and 3 stars
  // won, 10 owned stars become 11.
  const Row rows[] = {
      {4, 4, 0, 2, 2, 2},   // first win
      {4, 4, 2, 3, 3, 1},   // better: the gain only
      {4, 4, 3, 1, 3, 0},   // worse: nothing changes
      {4, 4, 2, 2, 2, 0},   // the same: nothing changes
      {41, 1, 2, 3, 3, 1},  // map 2 tutorial: kept under id 1
      {41, 1, 3, 3, 3, 0},  // and winning it again adds nothing
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("id " + std::to_string(r.id) + " best " + std::to_string(r.storedBest));
    qm::prefs().deleteAll();
    stored::mission.write(r.key, r.storedBest);
    Config::STARS = 10;
    Config::currentMISSION = record(r.id);
    Config::winNbStar = r.stars;
    Config::winScore = "35.5";
    win->showWin(true);
    seconds(0.9f);
    EXPECT_FALSE(shown("WinPanel")) << "opens a second after the result";
    // Nothing is written while the panel is still waiting to open; the new best and the new total
    // appear together with it.
    EXPECT_EQ(stored::mission.read(r.key), r.storedBest);
    seconds(0.2f);
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_EQ(stored::mission.read(r.key), r.keptBest);
    EXPECT_EQ(Config::STARS, 10 + r.starsGain);
    // The stored values were cleared for this row, so a total that was not saved reads as 0, even
    // though Config::STARS still holds 10.
    EXPECT_EQ(stored::stars.read(), r.starsGain ? 10 + r.starsGain : 0) << "saved only when it grew";
    EXPECT_FALSE(stored::mission.present(41)) << "id 41 has no key of its own";
    // The panel lights the stars of this win and not the best: the row with a best of 3 and 1 star
    // won shows one.
    EXPECT_EQ(litIn("WinPanel/Box"), r.stars);
    seconds(2.0f);  // the stars have grown in and stand upright again
    qm::GameObject* star = world->find("MissionScreens/Canvas/WinPanel/Box/Star2");
    EXPECT_EQ(star->transform().localScale(), qm::Vec3::one());
    win->showWin(false);
    frame();
    EXPECT_FALSE(shown("WinPanel"));
  }
}

TEST_F(MissionScreensTest, TheWinScreenPrintsScoreAndGoalsAndGrowsItsStars) {
  Config::currentMISSION = record(4);
  Config::winNbStar = 2;
  Config::winScore = "35.2";
  win->showWin(true);
  seconds(1.1f);
  EXPECT_EQ(textAt(kWin + "myScore"), "Time : 35.2 sec");
  EXPECT_EQ(textAt(kWin + "goalScore3"), ": No rings touched");
  EXPECT_EQ(textAt(kWin + "goalScore2"), ": Time <= 38 sec");
  qm::GameObject* star = world->find("MissionScreens/Canvas/WinPanel/Box/Star1");
  // Only the scale hides the star; its panel is already open, and the lit picture does not depend
  // on the scale.
  EXPECT_EQ(star->transform().localScale(), qm::Vec3::zero()) << "hidden until the animation";
  seconds(0.5f + 0.5f);
  EXPECT_EQ(win->StepDraw, 1);
  // About 2.1 s after the win the first star is partly grown. The wide band checks that it is
  // growing without fixing its exact size in a given frame.
  EXPECT_GT(star->transform().localScale().x, 0.3f);
  EXPECT_LT(star->transform().localScale().x, 0.7f);
}

TEST_F(MissionScreensTest, TheLostScreenOffersRetryAndAbortAfterAMissionAndRespawnInFreeFlight) {
  struct Row {
    int missionStep;
    bool abortShown;
    const char* retryText;
  };
  // Either mission step gives the form with two buttons; only mstepNone removes Abort and turns
  // Retry into Respawn. The step is set before showLost, as it would be when a result arrives.
  const Row rows[] = {
      {Config::mstepInGame, true, "Retry mission"},  // a mission failed
      {Config::mstepLoading, true, "Retry mission"},
      {Config::mstepNone, false, "Respawn"},  // a crash in free flight
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.missionStep);
    Config::MissionStep = r.missionStep;
    lost->showLost(true);
    seconds(0.9f);
    EXPECT_FALSE(shown("LostPanel"));
    seconds(0.2f);
    EXPECT_TRUE(shown("LostPanel"));
    EXPECT_EQ(shown(kLost + "BtAbort"), r.abortShown);
    EXPECT_EQ(textAt(kLost + "BtRetry/RetryText"), r.retryText);
    lost->showLost(false);
    frame();
    EXPECT_FALSE(shown("LostPanel"));
  }
}

TEST_F(MissionScreensTest, EnterPressesTheShownScreensMainButton) {
  Config::currentMISSION = record(4);
  loading->showLoadingMission(true, 0);
  // This press comes too early and must leave no call. Its two frames count towards the wait, so
  // the next press comes about 4 s after opening, past the 3.8 s.
  pressEnter();
  EXPECT_TRUE(gManagerCalls.empty()) << "no go before the wait is over";
  seconds(3.9f);
  pressEnter();
  loading->showLoadingMission(false, 0);
  Config::winNbStar = 1;
  win->showWin(true);
  seconds(1.1f);
  pressEnter();
  win->showWin(false);
  // Set so that the lost screen opens in its mission form.
  Config::MissionStep = Config::mstepInGame;
  lost->showLost(true);
  seconds(1.1f);
  pressEnter();
  lost->showLost(false);
  frame();
  pressEnter();  // nothing is open
  // The whole list is compared, so an extra call from the early press or from the one with nothing
  // open would fail here, as would a wrong order.
  EXPECT_EQ(gManagerCalls,
            (std::vector<std::string>{"onClickLaunchMission", "onClickWinEndMission", "onClickLostEndRetry"}));
}

TEST_F(MissionScreensTest, EachButtonCallsItsManagerOperation) {
  struct Row {
    const char* button;
    const char* operation;
  };
  const Row rows[] = {
      {"LoadingPanel/Box/UILoadingMission/BtGo", "onClickLaunchMission"},
      {"LoadingPanel/Box/UIRefuel/BtGoFUEL", "onClickLoadingRefuelEnd"},
      {"WinPanel/Box/BtContinue", "onClickWinEndMission"},
      {"WinPanel/Box/BtRetry", "onClickRetryMission"},
      {"LostPanel/Box/BtRetry", "onClickLostEndRetry"},
      {"LostPanel/Box/BtAbort", "onClickLostEndAbort"},
  };
  // The panels opened for earlier rows stay open, so a row must not rely on its panel being the
  // only one shown.
  for (const Row& r : rows) {
    gManagerCalls.clear();
    // Shown as a player would see it, the whole way down.
    qm::GameObject* o = world->findIncludingInactive("MissionScreens");
    std::string path = "Canvas";
    // Each turn finds one child, activates it and cuts the next name off rest.
    // "WinPanel/Box/BtRetry" takes four turns: Canvas, WinPanel, Box, BtRetry. The last name has
    // no slash and leaves rest empty, and the loop only ends after that name has been handled too.
    for (std::string rest = r.button;;) {
      o = o ? o->transform().find(path) ? &o->transform().find(path)->gameObject() : nullptr : nullptr;
      ASSERT_NE(o, nullptr) << r.button;
      o->setActive(true);
      const std::size_t slash = rest.find('/');
      if (rest.empty()) break;
      path = rest.substr(0, slash);
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    frame();
    // The click is made directly on the button, without pointer or key, so the row checks only
    // which operation the button is bound to.
    o->getComponent<qm::UIButton>()->click();
    EXPECT_EQ(gManagerCalls, std::vector<std::string>{r.operation}) << r.button;
  }
}

TEST_F(MissionScreensTest, TheDialogLayerShowsAtMostOnePanel) {
  ManageDialog* d = ManageDialog::of(*world);
  ASSERT_NE(d, nullptr);
  d->PauseUI = world->find("MissionScreens/Canvas/LostPanel/Box/Title");  // any object stands for the pause panel
  struct Row {
    void (ManageDialog::*call)(bool);
    bool yes;
    bool root, loading, won, lostShown;
  };
  // The rows are one sequence on the same dialog layer, each starting from the state the previous
  // one left, so their order matters. The lost panel that stays on under the closed root is
  // switched off by the briefing in the row after it.
  const Row rows[] = {
      {&ManageDialog::showLoadingMission, true, true, true, false, false},
      {&ManageDialog::showWin, true, true, false, true, false},  // the win panel replaces the briefing
      {&ManageDialog::showLost, true, true, false, false, true},
      {&ManageDialog::showLost, false, false, false, false, true},  // closing hides the root only
      {&ManageDialog::showLoadingMission, true, true, true, false, false},
      {&ManageDialog::showPause, true, true, false, false, false},
  };
  for (const Row& r : rows) {
    (d->*r.call)(r.yes);
    // A hidden root shows up as a null from find. The panels are read with activeSelf because
    // their own switch is what counts here, even while the root above them is hidden.
    EXPECT_EQ(world->find("MissionScreens/Canvas") != nullptr, r.root);
    EXPECT_EQ(d->LoadingMission->activeSelf(), r.loading);
    EXPECT_EQ(d->WinUI->activeSelf(), r.won);
    EXPECT_EQ(d->LostUI->activeSelf(), r.lostShown);
  }
}

TEST_F(MissionScreensTest, TheSecondButtonShowsTheMissionsToolByType) {
  struct Row {
    int type;
    const char* off;
    const char* on;
  };
  // A null stands for a type without a tool, where both calls have to leave the placeholder
  // texture alone.
  const Row rows[] = {
      {34, "ui/ladder0", "ui/ladder1"},  // rescue: the ladder
      {35, "ui/bucket0", "ui/bucket1"},  // fire: the bucket
      {37, "ui/docker0", "ui/docker1"},  // wreck: the magnet
      {39, "ui/docker0", "ui/docker1"},  // containers
      {41, "ui/docker0", "ui/docker1"},  // gangsters caught with the magnet
      {30, "ui/rocket0", "ui/rocket1"},  // demolition: rockets
      {40, "ui/rocket0", "ui/rocket1"},  // gangsters stopped with rockets
      {5, nullptr, nullptr},             // no tool: the picture stays
      {33, nullptr, nullptr},
  };
  qm::UIImage* picture = gui->guiBreak.get();
  ASSERT_NE(picture, nullptr) << "the second button's picture is found on SecondButton";
  for (const Row& r : rows) {
    // The placeholder is set once per row, before both calls. For a type with a tool the second
    // call thus starts from the off picture and has to replace it.
    picture->texture = "before";
    Config::currentMISSION.Type = r.type;
    gui->RefreshSecondBTTexture(false);
    EXPECT_EQ(picture->texture.str(), r.off ? r.off : "before") << r.type;
    gui->RefreshSecondBTTexture(true);
    EXPECT_EQ(picture->texture.str(), r.on ? r.on : "before") << r.type;
  }
}

// forDevice works from its arguments alone, so this test needs neither the fixture nor a world.
TEST(ControlSizes, TabletsCapTheRatioSizesByDensityAndSmallPhonesUseTheirOwn) {
  struct Row {
    float wr, hr, dpi;
    bool tablet, miniTablet, mini;
    float pad, oneButton, fireY, pad8;
  };
  // Without a class, sizes are a base times the ratio: 80 x 1.6 = 128 for the button. The tablet's
  // pad limit follows density: 437.07 at 320 dpi and half of that, 218.54, at 160. At 320 dpi only
  // the pad exceeds its limit, 487.2 by ratio, so the other sizes stay. The small phone gets a
  // larger pad and fire button than the ratio alone would give: 168 and not 162.4, 61.6 and not
  // 56.
  const Row rows[] = {
      {1.6f, 1.6f, 149, false, false, false, 324.8f, 128.0f, 112.0f, 12.8f},     // no class: ratio sizes
      {2.4f, 2.4f, 320, true, false, false, 437.07f, 192.0f, 168.0f, 19.2f},     // dense tablet: the pads capped
      {1.6f, 1.6f, 160, true, false, false, 218.54f, 110.83f, 95.22f, 12.49f},   // desktop-like tablet
      {2.4f, 2.4f, 400, false, true, false, 397.39f, 167.32f, 146.41f, 16.73f},  // small tablet caps
      {0.8f, 0.8f, 200, false, false, true, 168.0f, 64.0f, 61.6f, 6.4f},         // small phone
  };
  for (const Row& r : rows) {
    const ControlSizes s = ControlSizes::forDevice(r.wr, r.hr, r.dpi, r.tablet, r.miniTablet, r.mini);
    EXPECT_NEAR(s.size_Pad, r.pad, 0.05f) << r.dpi;
    EXPECT_NEAR(s.size_OneBTX, r.oneButton, 0.05f) << r.dpi;
    EXPECT_NEAR(s.size_FireY, r.fireY, 0.05f) << r.dpi;
    EXPECT_NEAR(s.pad_8, r.pad8, 0.05f) << r.dpi;
    // The accelerator follows the pad's final size, after any limit: a pad of 324.8 gives a height
    // of about 412.5 and a width of about 255.7.
    EXPECT_NEAR(s.size_AccY, s.size_Pad * 1.27f, 0.01f);
    EXPECT_NEAR(s.size_AccX, s.size_AccY * 0.62f, 0.01f);
  }
}

}  // namespace
