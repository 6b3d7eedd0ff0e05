// The herding missions in a small world without terrain: wolves and sheep that react to the helicopter and are set
// moving along their routes, sheep driven node by node, birds scared off to their places, the star rules of both
// kinds, the completion on the last animal out, and the record a template declares to be played by its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CourseWorld.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/missions/DebugMission.h"
#include "game/missions/MissionRecord.h"
#include "game/missions/types/AnimalAnimation.h"
#include "game/missions/types/BirdExt.h"
#include "game/missions/types/BirdExtOne.h"
#include "game/missions/types/WolfCheck.h"
#include "game/missions/types/WolfOne.h"

namespace {

// The manager leaves the in-game step on a win, as the real one does: the herd keeps calling the win each frame
// while the game is in flight, so a recorder alone would count every frame.
class HerdFlow : public missiontest::FlowFake {
 public:
  void WinMission() override {
    FlowFake::WinMission();
    Config::Step = Config::stepWinMission;
  }
};

constexpr float kStep = 0.02f;  // s: one frame is one physics step

class HerdingTest : public coursetest::CourseWorld {
 protected:
  void SetUp() override {
    CourseWorld::SetUp();
    flow_ = &world_->createObject("Missions").addComponent<HerdFlow>();
    probe();
    Config::Step = Config::stepInGame;
  }

  // The record the mission runs under: opt1 1 wolves, 0 sheep, 2 sheep that stop at each node.
  static void runAs(float opt1, float star3, float star2) {
    OneMission m;
    m.Id = 101;
    m.Type = Config::typeBirds;
    m.opt1 = opt1;
    m.star3 = star3;
    m.star2 = star2;
    Config::currentMISSION = m;
  }

  BirdExt& herd() {
    qm::GameObject& o = world_->createObject("Mission");
    o.addComponent<qm::AudioSource>().playOnAwake = false;
    herd_ = &o.addComponent<BirdExt>();
    return *herd_;
  }

  // An animal at `at` facing +z (towards its route), with nodes at `route`, under "Mission".
  WolfOne& animal(const std::string& name, const qm::Vec3& at, const std::vector<qm::Vec3>& route) {
    WolfCheck* previous = nullptr;
    WolfCheck* first = nullptr;
    for (std::size_t i = 0; i < route.size(); ++i) {
      qm::GameObject& n = world_->createObject(name + "Node" + std::to_string(i + 1));
      n.transform().setParent(&herd_->transform(), false);
      n.transform().setPosition(route[i]);
      WolfCheck& c = n.addComponent<WolfCheck>();
      if (previous)
        previous->nextId = &c;
      else
        first = &c;
      previous = &c;
    }
    qm::GameObject& o = world_->createObject(name);
    o.setActive(false);
    o.transform().setParent(&herd_->transform(), false);
    o.transform().setPosition(at);
    o.addComponent<AnimalAnimation>();
    auto& body = o.addComponent<qm::Body>();
    body.setKinematic(true);
    body.setUseGravity(false);
    auto& box = o.addComponent<qm::BoxCollider>();
    box.setSize({0.9f, 1.1f, 1.5f});
    box.setTrigger(true);
    WolfOne& w = o.addComponent<WolfOne>();
    w.firstCheck = first;
    o.setActive(true);
    return w;
  }

  BirdExtOne& bird(const qm::Vec3& perch, const qm::Vec3& first, const qm::Vec3& last) {
    auto place = [&](const std::string& n, const qm::Vec3& at) -> qm::GameObject& {
      qm::GameObject& p = world_->createObject(n);
      p.transform().setParent(&herd_->transform(), false);
      p.transform().setPosition(at);
      return p;
    };
    qm::GameObject& f = place("BirdFirst", first);
    qm::GameObject& l = place("BirdLast", last);
    qm::GameObject& o = world_->createObject("Bird");
    o.setActive(false);
    o.transform().setParent(&herd_->transform(), false);
    o.transform().setPosition(perch);
    o.addComponent<AnimalAnimation>();
    o.addComponent<qm::AudioSource>().playOnAwake = false;
    BirdExtOne& b = o.addComponent<BirdExtOne>();
    b.firstCHECK = &f;
    b.verylastCHECK = &l;
    b.RotateY = 200.0f;
    o.setActive(true);
    return b;
  }

  void heliAt(const qm::Vec3& at) { probe_->transform().setPosition(at); }
  void steps(int n) { frames(n, kStep); }

  HerdFlow* flow_ = nullptr;
  BirdExt* herd_ = nullptr;
};

TEST_F(HerdingTest, AnAnimalReactsWithin25MetresAndSetsOffWithin10) {
  struct Row {
    float distance;  // m from the helicopter, straight above the animal
    int stepAnim;    // the animal's state one step later
    const char* clip;
  };
  const Row rows[] = {
      {30.0f, WolfOne::kIdle, "idleLookAround"},  // too far to notice
      {24.0f, WolfOne::kReacting, "standBite"},   // a wolf bares its teeth
      {9.0f, WolfOne::kMoving, "run"},            // close enough to drive it
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.distance);
    runAs(1.0f, 0.0f, 40.0f);
    herd();
    WolfOne& wolf = animal("Wolf", {0, 0, 0}, {{0, 0, 60}});
    heliAt({0, r.distance, 0});
    steps(2);
    EXPECT_EQ(wolf.stepAnim, r.stepAnim);
    EXPECT_EQ(wolf.myAnim->clip, r.clip);
    world_->destroy(&herd_->gameObject());
    steps(1);
  }
}

TEST_F(HerdingTest, AReactionEndsAfterItsTimeAndAMovingAnimalReachesItsLastNodeOnce) {
  runAs(1.0f, 0.0f, 40.0f);
  herd();
  WolfOne& wolf = animal("Wolf", {0, 0, 0}, {{0, 0, 30}, {0, 0, 60}});
  animal("Other", {500, 0, 0}, {{500, 0, 30}});
  heliAt({0, 20, 0});
  steps(2);
  ASSERT_EQ(wolf.stepAnim, WolfOne::kReacting);
  heliAt({0, 300, 0});
  steps(static_cast<int>(WolfOne::kReactTime / kStep) + 2);
  EXPECT_EQ(wolf.stepAnim, WolfOne::kIdle);

  heliAt({0, 8, 0});
  steps(2);
  heliAt({0, 300, 0});
  // 60 m at up to 0.1 m per step, slowing over the last 4.5 m: well inside 15 s.
  steps(750);
  EXPECT_TRUE(wolf.isOut);
  EXPECT_EQ(wolf.stepAnim, WolfOne::kIdle);
  EXPECT_GT(wolf.transform().position().z, 50.0f) << "out within 10 m of its last node";
  EXPECT_TRUE(wolf.thisRigidbody->isKinematic());
  EXPECT_EQ(herd_->nbWolfFind, 1);
  EXPECT_FALSE(herd_->isFinished) << "another wolf is still about";
  EXPECT_EQ(writer_->objective, "Find and frightens the 5 wolves : 1 / 5");
}

TEST_F(HerdingTest, SheepThatStopAtEachNodeRunTheFirstTimeAndWalkAfterwards) {
  struct Row {
    float opt1;
    int pushes;         // times the helicopter must come close before the sheep is out
    float secondSpeed;  // MAXSPEED once it moves a second time (unused with one push)
  };
  const Row rows[] = {
      {0.0f, 1, 0.0f},                 // sheep that go the whole route
      {2.0f, 2, WolfOne::kSheepWalk},  // sheep that stop at the first node and are driven on at a walk
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.opt1);
    runAs(r.opt1, 0.0f, 1.0f);
    herd();
    WolfOne& sheep = animal("Sheep", {0, 0, 0}, {{0, 0, 40}, {0, 0, 80}});
    int pushes = 0;
    float fastest = 0.0f;
    for (int attempt = 0; attempt < 3 && !sheep.isOut; ++attempt) {
      heliAt(sheep.transform().position() + qm::Vec3(0, 8, -2));
      steps(2);
      ASSERT_EQ(sheep.stepAnim, WolfOne::kMoving);
      ++pushes;
      EXPECT_FLOAT_EQ(sheep.MAXSPEED, pushes == 1 ? WolfOne::kSheepRun : r.secondSpeed);
      EXPECT_EQ(sheep.myAnim->clip, pushes == 1 ? "run" : "walk");
      heliAt({0, 300, 0});
      fastest = 0.0f;
      for (int i = 0; i < 1500 && sheep.stepAnim == WolfOne::kMoving && !sheep.isOut; ++i) {
        const float z = sheep.transform().position().z;
        steps(1);
        fastest = std::max(fastest, sheep.transform().position().z - z);
      }
    }
    EXPECT_TRUE(sheep.isOut);
    EXPECT_EQ(pushes, r.pushes);
    if (r.pushes == 2) {
      EXPECT_NEAR(fastest, WolfOne::kSheepWalk, 1e-3f) << "m per step on the second leg";
    }
    world_->destroy(&herd_->gameObject());
    steps(1);
  }
}

TEST_F(HerdingTest, TouchingAnAnimalHurtsItOnceAndCountsItOut) {
  runAs(0.0f, 0.0f, 1.0f);
  herd();
  WolfOne& sheep = animal("Sheep", {0, 0, 0}, {{0, 0, 60}});
  animal("Other", {500, 0, 0}, {{500, 0, 30}});
  heliAt({0, 0.5f, 0});
  steps(2);
  EXPECT_TRUE(sheep.isOut);
  EXPECT_EQ(sheep.myAnim->clip, "death");
  EXPECT_FLOAT_EQ(Config::currentScore, 1.0f);
  EXPECT_EQ(herd_->nbWolfFind, 1);
  EXPECT_EQ(writer_->objective, "Find and bring back the 5 sheep : 1 / 5") << "rewritten by the count";
  heliAt({0, 300, 0});
  steps(2);
  heliAt({0, 0.5f, 0});
  steps(2);
  EXPECT_FLOAT_EQ(Config::currentScore, 1.0f) << "a dead animal is not hurt again";
  EXPECT_EQ(herd_->nbWolfFind, 1);
}

TEST_F(HerdingTest, TheLastAnimalOutRatesTheMissionAndTheWinFollows35SecondsLater) {
  struct Row {
    float opt1;
    float star3, star2;
    float seconds;  // mission time when the last animal is out
    int hurt;
    int stars;
    const char* score;
  };
  const Row rows[] = {
      {1.0f, 0.0f, 40.0f, 39.75f, 0, 3, "39.8"},  // wolves: 397.5 tenths go to the even 398; under 40, nobody hurt
      {1.0f, 0.0f, 40.0f, 39.75f, 1, 2, "39.8"},  // the same time with a wolf hurt
      {1.0f, 0.0f, 40.0f, 40.25f, 0, 1, "40.2"},  // 402.5 goes to 402: 40.2 is over the two-star time
      {0.0f, 0.0f, 1.0f, 300.0f, 0, 3, "0"},      // sheep: none hurt, however long it took
      {2.0f, 0.0f, 1.0f, 10.0f, 1, 2, "1"},       // one hurt
      {0.0f, 0.0f, 1.0f, 10.0f, 2, 1, "2"},       // two hurt
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.score) + " with " + std::to_string(r.hurt) + " hurt");
    runAs(r.opt1, r.star3, r.star2);
    Config::Step = Config::stepInGame;
    flow_->calls.clear();
    herd();
    WolfOne& a = animal("A", {0, 0, 0}, {{0, 0, 60}});
    WolfOne& b = animal("B", {100, 0, 0}, {{100, 0, 60}});
    steps(1);
    herd_->mytime = r.seconds;
    Config::currentScore = static_cast<float>(r.hurt);
    a.isOut = true;
    herd_->OneMore();
    EXPECT_FALSE(herd_->isFinished) << "B is still about";
    b.isOut = true;
    herd_->OneMore();  // both end on this call
    ASSERT_TRUE(herd_->isFinished);
    EXPECT_EQ(Config::winNbStar, r.stars);
    EXPECT_EQ(Config::winScore, r.score);
    EXPECT_FLOAT_EQ(Config::currentScore2, -1.0f);
    EXPECT_EQ(writer_->objectiveColor, 2);
    EXPECT_FALSE(writer_->objectiveRadar);
    // A bird scared after the end counts on the line but rates nothing again.
    Config::winNbStar = 0;
    herd_->OneMore();
    EXPECT_EQ(herd_->nbWolfFind, 3);
    EXPECT_EQ(Config::winNbStar, 0);
    steps(static_cast<int>(BirdExt::kWinDelay / kStep) - 5);
    EXPECT_EQ(flow_->count("WinMission"), 0);
    steps(10);
    EXPECT_EQ(flow_->count("WinMission"), 1);
    steps(300);
    EXPECT_EQ(flow_->count("WinMission"), 1) << "won once";
    world_->destroy(&herd_->gameObject());
    steps(1);
  }
}

TEST_F(HerdingTest, ABirdScaredTwiceFliesToItsFinalPlaceAndCountsOnce) {
  runAs(2.0f, 0.0f, 1.0f);
  herd();
  animal("Sheep", {500, 0, 0}, {{500, 0, 30}});
  const qm::Vec3 perch(0, 1, 0), first(60, 8, 40), last(-20, 12, 90);
  BirdExtOne& b = bird(perch, first, last);
  heliAt({0, 5, 0});
  steps(2);
  ASSERT_EQ(b.AnimStep, BirdExtOne::kFlying);
  EXPECT_TRUE(b.isOut);
  EXPECT_EQ(herd_->nbWolfFind, 1);
  heliAt({0, 300, 0});
  bool passedFirst = false;
  for (int i = 0; i < 1500 && b.AnimStep == BirdExtOne::kFlying; ++i) {
    steps(1);
    passedFirst = passedFirst || (b.currentGoal - last).length() < 1e-4f;
  }
  EXPECT_TRUE(passedFirst) << "on from the first place to the final one";
  ASSERT_EQ(b.AnimStep, BirdExtOne::kPerched);
  qm::Vec3 off = b.transform().position() - last;
  EXPECT_LT(std::hypot(off.x, off.z), 1.0f);
  EXPECT_NEAR(b.transform().position().y, last.y, 1e-3f);

  // Carried back to its first perch, it is scared again: straight to the final place, and no second count.
  b.transform().setPosition(perch);
  heliAt({0, 5, 0});
  steps(2);
  ASSERT_EQ(b.AnimStep, BirdExtOne::kFlying);
  EXPECT_LT((b.currentGoal - last).length(), 1e-4f);
  heliAt({0, 300, 0});
  for (int i = 0; i < 1500 && b.AnimStep == BirdExtOne::kFlying; ++i) steps(1);
  EXPECT_EQ(b.AnimStep, BirdExtOne::kPerched);
  off = b.transform().position() - last;
  EXPECT_LT(std::hypot(off.x, off.z), 1.0f);
  EXPECT_EQ(herd_->nbWolfFind, 1);
  EXPECT_FALSE(herd_->isFinished) << "birds do not finish the mission; its animals do";
}

TEST_F(HerdingTest, ARecordIsLaunchableOnlyWhenItsTemplateCanRunIt) {
  struct Row {
    const char* what;
    int id, type, map;
    float star2;
    bool controller;      // "Mission" carries a mission controller
    const char* problem;  // the start of the one problem expected; "" for none
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Row rows[] = {
      {"a herding record", 101, Config::typeBirds, 1, 40.0f, true, ""},
      {"a catalogue mission's id", 5, Config::typeBirds, 1, 40.0f, true, "record Id 5 is a catalogue mission's"},
      {"a kind this game cannot play", 101, Config::typeRace, 1, 40.0f, true, "record Type 24 is not a kind"},
      {"a map that does not exist", 101, Config::typeBirds, 3, 40.0f, true, "map 3: the maps are 1 and 2"},
      {"a threshold that is no number", 101, Config::typeBirds, 1, nan, true, "the record's thresholds"},
      {"no controller", 101, Config::typeBirds, 1, 40.0f, false, "no child 'Mission' carrying a mission controller"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qm::GameObject& root = world_->createObject("Template");
    qm::GameObject& mission = world_->createObject("Mission");
    mission.transform().setParent(&root.transform(), false);
    if (r.controller) {
      mission.setActive(false);  // a template's copy never runs
      mission.addComponent<BirdExt>();
    }
    MissionRecord& rec = root.addComponent<MissionRecord>();
    rec.record.Id = r.id;
    rec.record.Type = r.type;
    rec.record.star2 = r.star2;
    rec.map = r.map;
    const std::vector<std::string> problems = rec.problems(root);
    if (std::string(r.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems.front().rfind(r.problem, 0), 0u) << problems.front();
    }
    world_->destroy(&root);
    steps(1);
  }
}

TEST_F(HerdingTest, TheJumpPanelListsTheTemplatesPlayedByTheirNamesOnly) {
  qm::AssetDatabase db(QM_DEFAULT_ASSETS);
  world_->setSceneSource(&db);
  auto& panel = world_->createObject("Debug").addComponent<DebugMission>();
  steps(1);
  const std::vector<std::string>& names = panel.templateMissions;
  for (const char* expected : {"AnimalSheep", "AnimalWolves"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  for (const std::string& n : names) {
    EXPECT_FALSE(n.rfind("StartPoints", 0) == 0) << n;
    EXPECT_FALSE(n.size() > 1 && n[0] == 'M' && std::isdigit(static_cast<unsigned char>(n[1])))
        << n << ": a catalogue file";
  }
  panel.previousTemplate();  // round to the last
  EXPECT_EQ(panel.nbTemplate, static_cast<int>(names.size()) - 1);
  panel.nextTemplate();
  EXPECT_EQ(panel.nbTemplate, 0);
  world_->setSceneSource(nullptr);
}

}  // namespace
