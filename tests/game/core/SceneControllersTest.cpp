// The flying-scene controller (intro, controls after one second, the back key by phase), the keepers of objects
// across scenes, the singleton holders and the progress development tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/KeepAlive.h"
#include "game/core/MyGame.h"
#include "game/core/ProgressDevTool.h"
#include "game/core/Singletons.h"
#include "support/TempDir.h"

namespace {

// Filled in call order and shared by every test here, so comparing it with a list checks the
// sequence as well as the calls. It outlives a single test: the fixture empties it in SetUp, and
// tests empty it again right before the step they want to observe.
std::vector<std::string> gCalls;

// Stands in for every partner the controller routes to (mission manager, pause menu, HUD text, control paths),
// recording "<object>.<call>".
class PartnerProbe : public qm::Behaviour,
                     public MissionHost,
                     public PauseMenu,
                     public HudText,
                     public ControlInput,
                     public ControlLayout,
                     public MapScreen {
 public:
  // The object's name is part of the entry, so one probe class can play several partners at once:
  // askForPause on PauseBox is logged as "PauseBox.askForPause".
  void record(const std::string& what) { gCalls.push_back(gameObject().name() + "." + what); }
  void LostMission() override { record("LostMission"); }
  void onClickAbortMission() override { record("onClickAbortMission"); }
  void onClickWinEndMission() override { record("onClickWinEndMission"); }
  void askForPause() override { record("askForPause"); }
  void AwakeME() override { record("AwakeME"); }
  void Clear() override { record("Clear"); }
  void explainFailure(const std::string&) override { record("explainFailure"); }
  void UpdateMe() override { record("UpdateMe"); }
  void StartMe() override { record("StartMe"); }
  void okME() override { record("okME"); }
  void RefreshBreakTexture(bool) override { record("RefreshBreakTexture"); }
  ToolLayout toolLayout() const override { return {}; }
  void wholemapShow() override { record("wholemapShow"); }
  void wholemapHide() override { record("wholemapHide"); }
};

}  // namespace

QM_COMPONENT(PartnerProbe, qm::Behaviour) {}

namespace {

using qm::test::kFrame;

// Builds the partners in SetUp and leaves the controller to makeController, so a test can still
// change Config or add objects the controller must find. The world is a member and is rebuilt for
// each test, but Config, InputState and gCalls are process-wide and have to be reset by hand.
class FlyingSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    Config::resetToDefaults();
    qm::InputState::instance().reset();
    gCalls.clear();
    world.addSystem(std::make_unique<qm::InputSystem>());
    // These names are what the expectations match on, as in "Missions.onClickAbortMission", so
    // renaming an object here breaks the routing checks.
    for (const char* name : {"Missions", "PauseBox", "Main Camera", "Keyboard"})
      world.createObject(name).addComponent<PartnerProbe>();
    allControls = &world.createObject("AllControls");
  }
  // The phase is chosen while the component is being added: tests read Config::Step right after
  // this call, before any frame, and it differs with withIntro. That is why IntroCam is created
  // first.
  MyGame& makeController(bool withIntro) {
    if (withIntro) world.createObject("IntroCam");
    qm::GameObject& o = world.createObject("GameControl");
    o.addComponent<PartnerProbe>();  // the touch input lives on the controller's object
    auto& g = o.addComponent<MyGame>();
    // Set after the component is added but before the first frame, so it is in place when polling
    // of the controls begins.
    g.inClavier = world.find("Keyboard");
    return g;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  // Uses two frames, one with the key down and one with it up, so that the next call counts as a
  // new press. The phase clock moves on by both frames.
  void pressBack() {
    qm::InputState::instance().keyEvent(qm::Key::Escape, true);
    world.frame(kFrame);
    qm::InputState::instance().keyEvent(qm::Key::Escape, false);
    world.frame(kFrame);
  }
  qm::World world;
  qm::GameObject* allControls = nullptr;
};

TEST_F(FlyingSceneTest, ControlsAppearAfterMoreThanOneSecond) {
  makeController(false);
  EXPECT_EQ(Config::Step, Config::stepRotation);
  // Two frames are about 0.03 s, far inside the wait, yet enough for the controller to have hidden
  // AllControls.
  frames(2);
  EXPECT_FALSE(allControls->activeSelf()) << "hidden at start";
  EXPECT_FALSE(Config::showGUI);
  frames(59);  // 61 frames: 1.0167 s
  EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
  EXPECT_EQ(Config::LastStep, Config::stepInGameButNotReady);
  EXPECT_TRUE(Config::showGUI);
  EXPECT_TRUE(allControls->activeSelf());
}

TEST_F(FlyingSceneTest, TheIntroPlaysOnlyOnTheFirstEntryAndTheBackKeyEndsIt) {
  makeController(true);
  EXPECT_EQ(Config::Step, Config::stepIntroCam);
  // The flag is cleared as soon as the intro begins, not when it ends, so a later entry to the
  // scene skips it even if this one is cut short.
  EXPECT_FALSE(Config::showIntro);
  // 120 frames are 2 s, twice the normal wait, so a timer that kept running during the intro would
  // show up here.
  frames(120);
  EXPECT_EQ(Config::Step, Config::stepIntroCam) << "controls wait while the intro plays";
  pressBack();
  EXPECT_EQ(Config::Step, Config::stepRotation);
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "Main Camera.Clear"), gCalls.end());
  // The one-second wait starts anew when the intro ends. These 61 frames exceed it without relying
  // on the release frame inside pressBack.
  frames(61);
  EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "controls one second after the intro ends";
}

TEST_F(FlyingSceneTest, TheIntroCameraIsFoundBeforeOrAfterTheControllerInTheSceneFile) {
  qm::test::TempDir dir;
  qm::AssetDatabase db(dir.str());
  world.setSceneSource(&db);
  const std::string controller = R"({"name": "GameControl", "components": [{"type": "MyGame"}]})";
  const std::string intro = R"({"name": "IntroCam"})";
  for (bool introFirst : {false, true}) {
    SCOPED_TRACE(introFirst ? "IntroCam first" : "IntroCam after GameControl");
    // Both values are put back in each round. The first load clears showIntro and leaves Step at
    // stepIntroCam, so without this the second round would start without an intro and could not
    // tell a new result from the old one.
    Config::showIntro = true;
    Config::Step = Config::stepInGame;
    dir.write("scenes/Flying.json",
              R"({"objects": [)" + (introFirst ? intro + ", " + controller : controller + ", " + intro) + "]}");
    std::string error;
    // The load finishes inside this call and no frame follows, so the intro must be recognised by
    // the end of loading, whichever object comes first in the file.
    ASSERT_TRUE(world.loadSceneNow("Flying", &error)) << error;
    EXPECT_EQ(Config::Step, Config::stepIntroCam);
  }
}

TEST_F(FlyingSceneTest, TheBackKeyIsRoutedByThePhaseOfPlay) {
  makeController(false);
  // 70 frames are about 1.17 s, past the automatic change to stepInGameButNotReady, so the
  // controller's own timer does not overwrite the steps forced below.
  frames(70);
  struct Row {
    int step;
    const char* expectedCall;  // nullptr: nothing is called
  };
  const Row rows[] = {
      {Config::stepFin, nullptr},
      {Config::stepFinFailed, nullptr},
      {Config::stepLoadingMission, "Missions.onClickAbortMission"},
      {Config::stepWinMission, "Missions.onClickWinEndMission"},
      {Config::stepInGame, "PauseBox.askForPause"},
      {Config::stepPause, "PauseBox.askForPause"},
      {Config::stepInGameButNotReady, "PauseBox.askForPause"},
  };
  for (const Row& r : rows) {
    Config::Step = r.step;
    gCalls.clear();
    pressBack();
    std::vector<std::string> routed;
    // Polling of the controls goes on in every frame and would fill the log, so UpdateMe entries
    // are dropped and what remains is the effect of the key.
    for (const auto& c : gCalls)
      if (c.find("UpdateMe") == std::string::npos) routed.push_back(c);
    if (r.expectedCall) {
      // Comparing with a list of one entry also proves that a press held for a whole frame and
      // then released is routed once, not twice.
      EXPECT_EQ(routed, std::vector<std::string>{r.expectedCall}) << "step " << r.step;
    } else {
      EXPECT_TRUE(routed.empty()) << "step " << r.step;
    }
  }
}

TEST_F(FlyingSceneTest, TheDesktopPollsTheKeyboardPathAndTouchModeThePads) {
  makeController(false);
  frames(2);
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "Keyboard.UpdateMe"), gCalls.end());
  EXPECT_EQ(std::find(gCalls.begin(), gCalls.end(), "GameControl.UpdateMe"), gCalls.end());
  // The touch layout is started on the desktop as well, although it is not polled there, so
  // switching to touch later finds it ready.
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "GameControl.StartMe"), gCalls.end());
  // Emptied so that the check below can be met by the touch frame alone and not by an earlier
  // entry.
  gCalls.clear();
  qm::InputState::instance().setTouchControls(true);
  frames(1);
  // Put back before the check because InputState is shared by the whole process.
  qm::InputState::instance().setTouchControls(false);
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "GameControl.UpdateMe"), gCalls.end());
}

TEST_F(FlyingSceneTest, TiltModeHidesTheRightPadAndTheSecondButtonStartsScaledToZero) {
  // Must come after the reset in SetUp and before makeController, and the two pad objects must
  // exist by then too, since the controller looks at them as it starts.
  Config::PadMode = 2;
  qm::GameObject& pad = world.createObject("RightPad");
  qm::GameObject& second = world.createObject("SecondButton");
  makeController(false);
  frames(1);
  EXPECT_FALSE(pad.activeSelf());
  EXPECT_EQ(second.transform().localScale(), qm::Vec3::zero());
}

TEST(KeepAliveTest, TheFirstInstanceStaysAndLaterCopiesDestroyThemselves) {
  qm::World world;
  qm::GameObject& first = world.createObject("Keeper");
  first.addComponent<KeepAlive>();
  qm::GameObject& second = world.createObject("Keeper");
  second.addComponent<KeepAlive>();
  // The reference `second` dangles once the object is destroyed. A Ref turns false instead, so it
  // can still be asked after the frame.
  qm::Ref<qm::GameObject> secondRef(second);
  // The extra copy is expected to be gone after a full frame, not at the moment it is added.
  world.frame(kFrame);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(KeepAlive::instance()->gameObject().instanceId(), first.instanceId());
  EXPECT_TRUE(first.persistent());
}

// One plain class and one component, because the two holders work differently: Singleton creates
// its object, while SceneSingleton looks for one in the scene.
class Helper {};
class SceneHelper : public qm::Behaviour {};

}  // namespace
QM_COMPONENT(SceneHelper, qm::Behaviour) {}
namespace {

TEST(SingletonTest, PlainAndSceneHoldersFindCreateOrReportAsTheyShould) {
  qm::World world;
  qm::log::clear();
  EXPECT_EQ(SceneSingleton<SceneHelper>::Instance(), nullptr);
  // The message says that no object of the class was found in the scene and gives the class name.
  // The miss is not remembered: once the object exists, the same call finds it.
  EXPECT_NE(qm::log::recent(1).back().find("场景中未找到类的对象,类名为:SceneHelper"), std::string::npos);
  auto& h = world.createObject("Helper").addComponent<SceneHelper>();
  EXPECT_EQ(SceneSingleton<SceneHelper>::Instance(), &h);
  EXPECT_TRUE(h.gameObject().persistent()) << "the found instance survives scene loads";

  Helper* a = Singleton<Helper>::Instance();
  // The text means "creating singleton". recent(1) holds just the newest line, so the creation
  // must be the last thing logged before this check.
  EXPECT_NE(qm::log::recent(1).back().find("创建单例！"), std::string::npos);
  EXPECT_EQ(Singleton<Helper>::Instance(), a);
  EXPECT_EQ(Singleton<SceneHelper>::Instance(), nullptr) << "scene types must use the scene holder";
}

TEST(ProgressDevToolTest, CompletingLevelsSetsThreeStarsAndAdjustsTheTotal) {
  Config::resetToDefaults();
  qm::installPrefs(qm::SettingsStore());
  qm::prefs().setInt("mission_2", 1);
  Config::STARS = 5;
  qm::World world;
  qm::GameObject& o = world.createObject("Dev");
  // The object stays inactive while the component is added and its fields are filled, because the
  // tool does its work on activation. Added to an active object, it would run with its default
  // fields.
  o.setActive(false);
  auto& tool = o.addComponent<ProgressDevTool>();
  tool.completeLevels = true;
  tool.levelsCount = 3;
  o.setActive(true);
  EXPECT_EQ(qm::prefs().getInt("mission_1"), 3);
  EXPECT_EQ(qm::prefs().getInt("mission_2"), 3);
  EXPECT_EQ(qm::prefs().getInt("mission_3"), 3);
  // The total grows by what each level gains, not by three per level: mission_2 already had 1 star
  // and adds 2, so 5 + 3 + 2 + 3 = 13.
  EXPECT_EQ(Config::STARS, 5 + 3 + 2 + 3);
  EXPECT_EQ(qm::prefs().getInt("stars"), Config::STARS);

  qm::GameObject& wipe = world.createObject("Wipe");
  wipe.setActive(false);
  // The flag has to be set while the object is inactive, as above. The wipe empties the whole
  // store, the star total included, not just the mission keys.
  wipe.addComponent<ProgressDevTool>().isdelete = true;
  wipe.setActive(true);
  EXPECT_TRUE(qm::prefs().entries().empty());
}

}  // namespace

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "game/core/StartUp.h"
#include "support/FrameStep.h"
#include "support/GameProject.h"

namespace {

TEST(StartUpTest, TheHelicopterArrivesNamedPlayerAtTheStoredPoseAndStartsTheSceneAfterFourTenths) {
  Config::resetToDefaults();
  Config::CAR = 1;
  Config::isInitailzed = true;  // settings already restored in this process: only the placement runs
  qm::installPrefs(qm::SettingsStore());
  // The digit at the end of these keys is the map number and must match MapN below. No y or z
  // position is stored, so those two come from defPos.
  qm::prefs().setFloat("lastposx2", 10.0f);
  qm::prefs().setFloat("lastrotx2", 0.0f);
  qm::prefs().setFloat("lastroty2", 45.0f);
  ASSERT_TRUE(qm::test::installGameProject());
  qm::AssetDatabase db(QM_DEFAULT_ASSETS);
  qm::World world;
  world.setSceneSource(&db);
  // Starts inactive so that its activation marks the moment when startObj runs.
  qm::GameObject& stars = world.createObject("Stars");
  stars.setActive(false);
  qm::GameObject& o = world.createObject("StartUp");
  o.setActive(false);
  auto& s = o.addComponent<StartUp>();
  s.initCAR = true;
  s.MapN = 2;
  s.defPos = {1, 2, 3};
  s.MainStars = &stars;
  // The HUD text, the GUI layout and the map screen are started through the objects that carry them.
  for (const char* name : {"Writer", "GuiControl", "MapButton"}) world.createObject(name).addComponent<PartnerProbe>();
  s.writeObj = world.find("Writer");
  s.manageGUI = world.find("GuiControl");
  s.mapGui = world.find("MapButton");
  gCalls.clear();
  o.setActive(true);
  EXPECT_EQ(world.find("Player"), nullptr) << "the model arrives in a later frame";
  world.frame(0.01f);
  qm::GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(Config::refreshObjectQualityTime, 999.0f);
  const qm::Vec3 p = player->transform().position();
  EXPECT_FLOAT_EQ(p.x, 10.0f);  // stored
  EXPECT_FLOAT_EQ(p.y, 2.0f);   // from defPos: nothing stored for y
  EXPECT_FLOAT_EQ(p.z, 3.0f);
  EXPECT_NEAR(player->transform().eulerAngles().y, 45.0f, 1e-3f);
  // With the frame above this makes 39 frames, 0.39 s since activation, just short of the delay.
  // The three frames further down bring it to 0.42 s, just past it.
  for (int i = 0; i < 38; ++i) world.frame(0.01f);
  EXPECT_FALSE(stars.activeSelf()) << "startObj waits 0.4 s";
  gCalls.clear();  // the helicopter's own start (its light bar shows the brake picture) is not the scene's
  for (int i = 0; i < 3; ++i) world.frame(0.01f);
  EXPECT_TRUE(stars.activeSelf());
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Writer.AwakeME", "GuiControl.okME", "MapButton.StartMe"}))
      << "in this order, once";
}

}  // namespace
