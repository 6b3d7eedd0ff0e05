// The mission manager's flow on a small flying world: a flat ground, the first helicopter model, stand-ins for the
// three screens, and start points built here (ids 2 and 4 play, 3 is a kind this build cannot play, 5 has no
// template, 6 a broken one, 41 the second map's tutorial). Buttons are pressed the way screens and scripts press
// them: by operation name on "Missions".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "MissionFakes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DumpSections.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/flight/FlightWorld.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/Clignote.h"
#include "game/missions/EndMission.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionController.h"
#include "game/missions/StartMission.h"

namespace {

// A controller that counts the end pad's ratings.
class TestController : public MissionController {
 public:
  int okCalls = 0;
  void MissionOK() override {
    ++okCalls;
    Config::winNbStar = 2;
  }
};

}  // namespace

QM_COMPONENT_NAMED(TestController, MissionController, "MissionTestController") {
  type.field("okCalls", &TestController::okCalls);
}

namespace {

// Mission templates come from the test data; everything else (the helicopter) from the game's.
class MissionSource : public qm::SceneSource {
 public:
  MissionSource(qm::SceneSource& game, qm::SceneSource& tests) : game_(game), tests_(tests) {}
  bool buildScene(qm::World& w, const std::string& n, std::vector<qm::GameObject*>& r, std::string& e) override {
    return game_.buildScene(w, n, r, e);
  }
  std::shared_ptr<void> prepareScene(const std::string& n, std::string& e) override { return game_.prepareScene(n, e); }
  bool buildPrepared(qm::World& w, const std::shared_ptr<void>& p, std::vector<qm::GameObject*>& r,
                     std::string& e) override {
    return game_.buildPrepared(w, p, r, e);
  }
  qm::GameObject* buildTemplate(qm::World& w, const std::string& address, std::string& e) override {
    return (address.rfind("Missions/", 0) == 0 ? tests_ : game_).buildTemplate(w, address, e);
  }
  std::string canonicalSceneName(const std::string& n) const override { return game_.canonicalSceneName(n); }

 private:
  qm::SceneSource& game_;
  qm::SceneSource& tests_;
};

OneMission record(int id, int type) {
  OneMission m;
  m.Id = id;
  m.Type = type;
  return m;
}

class MissionFlowTest : public flighttest::FlightWorld {
 protected:
  // Start pads along the x axis, 60 m apart; each respawn pose 12 m south of its pad, each mission start pose 12 m
  // north of it.
  static qm::Vec3 padAt(int id) { return {60.0f * static_cast<float>(id), 0.0f, 0.0f}; }
  static qm::Vec3 respawnOf(int id) { return padAt(id) + qm::Vec3(0.0f, 0.9f, -12.0f); }
  static qm::Vec3 startOf(int id) { return padAt(id) + qm::Vec3(0.0f, 0.9f, 12.0f); }

  void SetUp() override {
    FlightWorld::SetUp();
    qm::log::setEcho(false);
    qm::log::clear();
    qm::clearDataErrors();
    qm::prefs().deleteAll();
    testData_ = std::make_unique<qm::AssetDatabase>(std::string(QM_TEST_ASSETS) + "/missions");
    source_ = std::make_unique<MissionSource>(*assets_, *testData_);
    world_->setSceneSource(source_.get());
    world_->destroy(&missions_->gameObject());
    world_->processDestroys();
    missions_ = nullptr;
    Config::AllMissions = {record(1, Config::typeTutorial),   record(2, Config::typeRescueHeli),
                           record(3, Config::typeSurvive),    record(4, Config::typeCheckpoint),
                           record(5, Config::typeRescueHeli), record(6, Config::typeRescueHeli),
                           record(41, Config::typeTutorial)};
    Config::missionTutorial = false;
    slab(0.0f, 2000.0f);
    loading_ = &world_->createObject("LoadingMissionBox").addComponent<missiontest::LoadingScreenFake>();
    win_ = &world_->createObject("WinBox").addComponent<missiontest::WinScreenFake>();
    lost_ = &world_->createObject("LostBox").addComponent<missiontest::LostScreenFake>();
  }

  void TearDown() override {
    Config::AllMissions.clear();
    FlightWorld::TearDown();
  }

  // The helicopter at `at`, then the manager with its start points, 2 s after its first activation.
  void build(const qm::Vec3& at = {-30.0f, 0.9f, 0.0f}) {
    heli_ = &spawnHeli(at);
    missionsObject_ = &world_->createObject("Missions");
    missionsObject_->setActive(false);
    for (int id : {2, 3, 4, 5, 6, 41}) {
      qm::GameObject& pad = world_->createObject("Start" + std::to_string(id));
      pad.transform().setParent(&missionsObject_->transform());
      pad.transform().setPosition(padAt(id));
      pad.setLayer(2);
      auto& volume = pad.addComponent<qm::BoxCollider>();
      volume.setSize(qm::Vec3(10.0f, 4.0f, 10.0f));
      volume.setCenter(qm::Vec3(0.0f, 2.0f, 0.0f));
      volume.setTrigger(true);
      auto& point = pad.addComponent<StartMission>();
      point.ID = id;
      for (auto [name, pos] : {std::pair{"ReSpawn", respawnOf(id)}, std::pair{"SpawnStart", startOf(id)}}) {
        qm::GameObject& pose = world_->createObject(name);
        pose.transform().setParent(&missionsObject_->transform());
        pose.transform().setPositionAndRotation(pos, qm::Quat::euler(0.0f, 90.0f, 0.0f));
        (std::string(name) == "ReSpawn" ? point.ReSpawn : point.SpawnStart) = &pose;
      }
    }
    manager_ = &missionsObject_->addComponent<ManageMission>();
    missionsObject_->setActive(true);
    seconds(2.1f);  // the start points' display settles 2 s after they are shown (it clears their busy mark)
  }

  StartMission& point(int id) {
    for (const auto& p : manager_->allMission)
      if (p && p->ID == id) return *p;
    throw std::runtime_error("no start point " + std::to_string(id));
  }
  void send(const std::string& op) { world_->sendMessage(*missionsObject_, op); }
  qm::Vec3 heliAt() const { return heli_->transform().position(); }
  // The helicopter put down on a point (a landing without the flight), then a few physics steps.
  void landOn(const qm::Vec3& where) {
    heli_->transform().setPosition(where + qm::Vec3(0.0f, 0.9f, 0.0f));
    bodyOf(*heli_).setVelocity(qm::Vec3::zero());
    steps(3);
  }
  // Chosen, loading screen, go, template placed.
  void runMission(int id) {
    landOn(padAt(id));
    seconds(2.1f);
    send("onClickLaunchMission");
    steps(2);
  }
  int logLinesWith(const std::string& text) const {
    const auto lines = qm::log::recent(200);
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
  }
  TestController* controller() const { return world_->findOptionalComponent<TestController>("Mission"); }

  std::unique_ptr<qm::AssetDatabase> testData_;
  std::unique_ptr<MissionSource> source_;
  missiontest::LoadingScreenFake* loading_ = nullptr;
  missiontest::WinScreenFake* win_ = nullptr;
  missiontest::LostScreenFake* lost_ = nullptr;
  HelicopterController* heli_ = nullptr;
  qm::GameObject* missionsObject_ = nullptr;
  ManageMission* manager_ = nullptr;
};

void expectNear(const qm::Vec3& got, const qm::Vec3& want, const std::string& what) {
  EXPECT_LT((got - want).length(), 0.3f) << what << ": at " << got.x << " " << got.y << " " << got.z << ", want "
                                         << want.x << " " << want.y << " " << want.z;
}

TEST_F(MissionFlowTest, FirstActivationMovesTheHelicopterToTheNearestStartPoint) {
  build({95.0f, 0.9f, 0.0f});  // nearest: the respawn pose of pad 2 (x 120)
  expectNear(heliAt(), respawnOf(2), "respawn");
  EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
  EXPECT_EQ(Config::MissionStep, Config::mstepNone);
}

TEST_F(MissionFlowTest, LandingChoosesTheMissionAndGoStartsIt) {
  build();
  landOn(padAt(2));
  EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
  EXPECT_EQ(Config::Step, Config::stepLoadingMission);
  EXPECT_EQ(Config::currentMISSION.Id, 2);
  EXPECT_TRUE(point(2).busy);
  EXPECT_TRUE(loading_->calls.empty()) << "the loading screen waits 2 s";
  EXPECT_EQ(stored::lastposz.read(1), respawnOf(2).z) << "the respawn pose is stored for the next entry";
  seconds(2.1f);
  EXPECT_EQ(loading_->calls, std::vector<std::string>{"show0"});

  send("onClickLaunchMission");
  EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
  EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
  expectNear(heliAt(), startOf(2), "mission start");
  EXPECT_FALSE(point(4).gameObject().activeSelf()) << "start points are hidden during a mission";
  steps(1);
  ASSERT_NE(world_->find("M2-prefab"), nullptr);
  ASSERT_NE(controller(), nullptr);
  EXPECT_TRUE(manager_->setupApplied);
}

TEST_F(MissionFlowTest, ChoosingAMissionCountsEachTime) {
  build();
  for (int expected : {1, 2}) {
    landOn(padAt(2));
    EXPECT_EQ(stored::MissionEnter.read(2), expected);
    send("onClickAbortMission");
    landOn(padAt(0));  // off the pad: it is available again
  }
}

TEST_F(MissionFlowTest, LandingDoesNothingWhileAMissionRunsOrPausedOrOnAnUnplayableKind) {
  build();
  runMission(2);
  landOn(padAt(4));  // hidden during a mission anyway; shown here to test the rule itself
  point(4).gameObject().setActive(true);
  steps(3);
  EXPECT_EQ(Config::currentMISSION.Id, 2);

  send("onClickAbortMission");
  Config::Step = Config::stepPause;
  landOn(padAt(4));
  EXPECT_EQ(Config::MissionStep, Config::mstepNone) << "paused";

  Config::Step = Config::stepInGameButNotReady;
  landOn(padAt(3));
  steps(5);
  EXPECT_EQ(Config::MissionStep, Config::mstepNone);
  EXPECT_EQ(logLinesWith("mission 3 (type 28) cannot be played yet"), 1) << "said once per landing";
}

// Every way out of the result screens and of a running mission, with where the helicopter ends up.
TEST_F(MissionFlowTest, RetryAndAbortPaths) {
  enum class Where { Respawn, WonAt, Nearest, Saved };
  struct Case {
    const char* what;
    bool freeFlightCrash;             // the result is a crash in free flight, not in mission 2
    bool won;                         // else lost
    std::vector<const char*> clicks;  // pressed in order
    int step, missionStep;            // afterwards
    Where where;
  };
  const Case cases[] = {
      // Continue after a win: free flight where it landed.
      {"win, continue", false, true, {"onClickWinEndMission"}, 5, 0, Where::WonAt},
      // Retry after a win, then abort on the loading screen: back where it won.
      {"win, retry, abort", false, true, {"onClickRetryMission", "onClickAbortMission"}, 5, 0, Where::WonAt},
      // Retry after a loss: the loading screen again; aborting it puts the helicopter at the mission's respawn.
      {"lost, retry", false, false, {"onClickLostEndRetry"}, 8, 1, Where::WonAt},
      {"lost, retry, abort", false, false, {"onClickLostEndRetry", "onClickAbortMission"}, 5, 0, Where::Respawn},
      // Abort after a loss: the mission's respawn.
      {"lost, abort", false, false, {"onClickLostEndAbort"}, 5, 0, Where::Respawn},
      // A crash in free flight: retry and abort both respawn at the nearest start point.
      {"crash, retry", true, false, {"onClickLostEndRetry"}, 5, 0, Where::Nearest},
      {"crash, abort", true, false, {"onClickLostEndAbort"}, 5, 0, Where::Nearest},
      // The pause menu during the mission: retry goes back to the loading screen, abort and home to the respawn.
      {"running, retry", false, false, {"onClickRetryMissionDuringMission"}, 8, 1, Where::WonAt},
      {"running, abort", false, false, {"onClickAbortMission"}, 5, 0, Where::Respawn},
      {"running, home", false, false, {"HomeClickClear"}, 5, 0, Where::Respawn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    build();
    const qm::Vec3 resultAt{235.0f, 0.9f, 40.0f};
    if (c.freeFlightCrash) {
      heli_->transform().setPosition(resultAt);
      manager_->LostMission();
    } else {
      runMission(2);
      heli_->transform().setPosition(resultAt);
      const bool running = std::string(c.clicks[0]).find("During") != std::string::npos ||
                           std::string(c.clicks[0]) == "onClickAbortMission" ||
                           std::string(c.clicks[0]) == "HomeClickClear";
      if (!running) {
        if (c.won)
          manager_->WinMission();
        else
          manager_->LostMission();
      }
    }
    steps(1);
    for (const char* click : c.clicks) {
      send(click);
      steps(2);
    }
    EXPECT_EQ(Config::Step, c.step);
    EXPECT_EQ(Config::MissionStep, c.missionStep);
    EXPECT_EQ(world_->find("M2-prefab"), nullptr) << "the template goes with every way out";
    const qm::Vec3 want = c.where == Where::Respawn   ? respawnOf(2)
                          : c.where == Where::Nearest ? respawnOf(4)  // pad 4 (x 240) is the nearest
                                                      : resultAt;
    if (c.step == 5) expectNear(heliAt(), want, "helicopter");
    if (c.step == 5) {
      EXPECT_TRUE(point(2).gameObject().activeSelf()) << "start points are back";
    }
  }
}

TEST_F(MissionFlowTest, AbortWhileTheLoadingScreenIsPendingCancelsIt) {
  build();
  landOn(padAt(2));
  const qm::Vec3 landed = heliAt();
  send("onClickAbortMission");
  seconds(2.5f);
  EXPECT_EQ(std::count(loading_->calls.begin(), loading_->calls.end(), "show0"), 0);
  EXPECT_EQ(Config::MissionStep, Config::mstepNone);
  expectNear(heliAt(), landed, "the pose saved when it landed");
}

TEST_F(MissionFlowTest, AResultIsTakenOnce) {
  struct Case {
    const char* what;
    bool winFirst;
    int step;
  };
  for (const Case& c : {Case{"win then loss", true, 9}, Case{"loss then win", false, 6}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    build();
    runMission(2);
    if (c.winFirst) {
      manager_->WinMission();
      manager_->LostMission();
    } else {
      manager_->LostMission();
      manager_->WinMission();
    }
    EXPECT_EQ(Config::Step, c.step);
    EXPECT_EQ(win_->count("show") + lost_->count("show"), 1);
  }
}

// The end pad: flying (Step 1) only, only while its blinker warns, and the win 0.8 s after touchdown. It rates the
// stars (MissionOK) for rescues (id 2) but not for checkpoint courses (id 4).
TEST_F(MissionFlowTest, EndPadRules) {
  struct Case {
    const char* what;
    int mission;
    int step;
    bool armed;
    bool loseDuringWait;
    bool wins;
    int ratings;
  };
  const Case cases[] = {
      {"armed, flying: wins and rates", 2, Config::stepInGame, true, false, true, 1},
      {"checkpoint course: wins, no rating", 4, Config::stepInGame, true, false, true, 0},
      {"not armed: ignored", 2, Config::stepInGame, false, false, false, 0},
      {"ready but not flying: ignored", 2, Config::stepInGameButNotReady, true, false, false, 0},
      {"lost during the wait: no win", 2, Config::stepInGame, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    build();
    runMission(c.mission);
    ASSERT_NE(controller(), nullptr);
    auto* blinker = world_->find("EndMission")->getComponent<Clignote>();
    EXPECT_FALSE(blinker->warning()) << "un-armed by default";
    if (c.armed) blinker->setWarning(true);
    Config::Step = c.step;
    heli_->transform().setPosition(world_->find("EndMission")->transform().position() + qm::Vec3(0.0f, 0.9f, 0.0f));
    steps(2);
    if (c.loseDuringWait) manager_->LostMission();
    seconds(0.7f);
    EXPECT_NE(Config::Step, Config::stepWinMission) << "not before 0.8 s";
    seconds(0.2f);
    EXPECT_EQ(Config::Step == Config::stepWinMission, c.wins);
    EXPECT_EQ(controller()->okCalls, c.ratings);
  }
}

TEST_F(MissionFlowTest, ATemplateArrivingAfterItsMissionEndedIsRemoved) {
  build();
  landOn(padAt(2));
  seconds(2.1f);
  send("onClickLaunchMission");
  send("onClickAbortMission");  // before the template arrives
  steps(3);
  EXPECT_EQ(world_->find("Mission"), nullptr);
  EXPECT_EQ(world_->find("EndMission"), nullptr);
  EXPECT_EQ(world_->find("M2(Clone)"), nullptr);

  // Replaced: retried before the first arrival, only the second load stays.
  landOn(padAt(0));
  landOn(padAt(2));
  seconds(2.1f);
  send("onClickLaunchMission");
  send("onClickRetryMissionDuringMission");
  send("onClickLaunchMission");
  steps(3);
  EXPECT_EQ(world_->findObjectsOfType<TestController>().size(), 1u);
}

TEST_F(MissionFlowTest, AMissingOrBrokenTemplateCancelsOnlyItsMission) {
  for (int id : {5, 6}) {
    SCOPED_TRACE(id);
    TearDown();
    SetUp();
    build();
    qm::clearDataErrors();  // this test world has no textures; only what the launch meets counts here
    runMission(id);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    expectNear(heliAt(), respawnOf(id), "back in free flight at the start point");
    EXPECT_FALSE(qm::firstDataError().has_value())
        << "not bad data for the whole game: " << qm::firstDataError().value_or("");
    EXPECT_EQ(logLinesWith("mission " + std::to_string(id) + " is not started"), 1);
    EXPECT_EQ(stored::mission.present(id), false);
  }
}

TEST_F(MissionFlowTest, StartPointsShowTheStoredStars) {
  stored::mission.write(1, 2);
  stored::mission.write(2, 3);
  build();
  manager_->SetStarTab();
  point(2).showAvailable();
  point(41).showAvailable();
  point(4).showAvailable();
  EXPECT_EQ(point(2).litStars, 3);
  EXPECT_EQ(point(41).litStars, 2) << "the second map's tutorial shows the first map's result";
  EXPECT_EQ(point(4).litStars, 0);
}

TEST_F(MissionFlowTest, ClearingRestoresTopSpeedDragAndForcedPose) {
  build();
  const float speed = heli_->FORWARD_MAXSPEED;
  runMission(2);
  heli_->FORWARD_MAXSPEED = 15.0f;  // a slow zone of the mission
  heli_->ForceDrag = 5.0f;          // the winch climb
  Config::ForcePositionCopter = {1.0f, 2.0f, 3.0f};
  manager_->LostMission();
  send("onClickLostEndAbort");
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, speed);
  EXPECT_EQ(heli_->ForceDrag, 0.0f);
  EXPECT_EQ(Config::ForcePositionCopter, qm::Vec3::zero()) << "a pose for a win that did not come";
}

TEST_F(MissionFlowTest, TheDumpShowsTheRunningMission) {
  build();
  EXPECT_TRUE(qm::dump::build(*world_, "config", "Player", "")["mission"].is_null()) << "free flight";
  runMission(2);
  const auto mission = qm::dump::build(*world_, "config", "Player", "")["mission"];
  EXPECT_EQ(mission["id"], 2);
  EXPECT_EQ(mission["MissionStep"], 2);
  EXPECT_EQ(mission["controller"]["type"], "MissionTestController");
  EXPECT_EQ(mission["controller"]["okCalls"], 0);
  EXPECT_EQ(mission["mapN"], 1);
}

}  // namespace
