// The checkpoint course: rings in chain order only, touches, the clock and its stars, the pad hand-over, the
// tutorial's count, and silence once the mission is lost.

#include <gtest/gtest.h>

#include "CourseWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CheckStar.h"
#include "game/missions/CheckWarn.h"

namespace coursetest {
namespace {

// Reads the renderer on the ring's own object, not the one on a torusgrand child. The ring must
// carry a MeshRenderer, as those from ring() do.
qm::Color colorOf(CheckWarn& ring) { return ring.gameObject().getComponent<qm::MeshRenderer>()->material().color; }

class CheckpointCourse : public CourseWorld {
 protected:
  // mission() has to come before the rings because ring() parents them to main_ and links them
  // into its chain. The rings stand 40 m apart, so the 2 m probe can be in only one ring's volume
  // at a time.
  void SetUp() override {
    CourseWorld::SetUp();
    mission();
    a_ = &ring("RingA", {0, 50, 0});
    b_ = &ring("RingB", {40, 50, 0});
    c_ = &ring("RingC", {80, 50, 0});
    probe();
    frames(1);  // start: the first ring lights up
  }
  CheckWarn* a_ = nullptr;
  CheckWarn* b_ = nullptr;
  CheckWarn* c_ = nullptr;
};

TEST_F(CheckpointCourse, RingsArePassedInChainOrderOnly) {
  EXPECT_TRUE(a_->isActive);
  EXPECT_EQ(writer_->radar, &a_->gameObject());
  EXPECT_EQ(writer_->objective, "Fly through the checkpoints");
  EXPECT_EQ(colorOf(*a_), a_->color1);
  EXPECT_EQ(colorOf(*b_), b_->color2);

  Config::Step = Config::stepInGame;
  flyTo({40, 50, 0});  // the second ring before the first: nothing
  EXPECT_TRUE(b_->gameObject().activeSelf());
  EXPECT_FALSE(main_->passFirstCheck);
  EXPECT_EQ(main_->currentCheck.get(), a_);

  flyTo({0, 50, 0});
  EXPECT_TRUE(main_->passFirstCheck);
  EXPECT_FALSE(a_->gameObject().activeSelf()) << "a passed ring disappears";
  EXPECT_TRUE(b_->isActive);
  EXPECT_EQ(colorOf(*b_), b_->color1);
  EXPECT_EQ(writer_->radar, &b_->gameObject());
  EXPECT_FALSE(pad_->on);

  flyTo({40, 50, 0});
  EXPECT_FALSE(pad_->on);
  flyTo({80, 50, 0});
  EXPECT_TRUE(main_->isFinnished);
  EXPECT_TRUE(pad_->on) << "the last ring arms the pad";
  EXPECT_EQ(writer_->objective, "Land on the landing pad");
  EXPECT_EQ(writer_->objectiveColor, 2);
  EXPECT_FALSE(writer_->objectiveRadar);
}

TEST_F(CheckpointCourse, RingsDoNothingUntilTheFirstInputOrDuringAPause) {
  for (int step : {Config::stepInGameButNotReady, Config::stepPause}) {
    Config::Step = step;
    flyTo({0, 50, 0});
    EXPECT_TRUE(a_->isActive) << "Step " << step;
    EXPECT_TRUE(a_->gameObject().activeSelf()) << "Step " << step;
    // Back out to the probe's starting place, so that the next pass is a new entry into the
    // trigger and not a stay inside it.
    flyTo({0, 200, -100});
  }
  Config::Step = Config::stepInGame;
  flyTo({0, 50, 0});
  EXPECT_FALSE(a_->gameObject().activeSelf());
}

TEST_F(CheckpointCourse, TouchingARimOrAMarkerCountsEachEntryWhileFlying) {
  cone({0, 10, 30});
  Config::Step = Config::stepInGameButNotReady;
  // At y 55 the probe spans 54 to 56: it meets the rim, centred at 55, but clears the hole, whose
  // top is at 53.
  flyTo({40, 55, 0});  // a rim before the first input
  EXPECT_EQ(Config::currentScore, 0.0f);
  flyTo({0, 200, -100});

  Config::Step = Config::stepInGame;
  flyTo({40, 55, 0});  // the rim of a ring that is not the active one
  flyTo({0, 200, -100});
  flyTo({0, 10, 30});  // the cone
  flyTo({0, 200, -100});
  flyTo({0, 10, 30});  // the cone again
  // One rim and two cone entries make 3; the rim met before the first input adds nothing.
  EXPECT_EQ(Config::currentScore, 3.0f);
  EXPECT_TRUE(main_->isTouchCone);
}

TEST_F(CheckpointCourse, TheClockRunsOnlyWhileFlyingAndTheTimeSetsTheStars) {
  frames(8);  // 2 s before the first input
  Config::Step = Config::stepInGame;
  frames(40);  // 10 s
  Config::Step = Config::stepPause;
  frames(8);
  Config::Step = Config::stepInGame;
  // Only the 40 frames of 0.25 s in stepInGame count; the 2 s before them and the 2 s of pause are
  // left out.
  EXPECT_EQ(main_->mytime, 10.0f);
  EXPECT_EQ(Config::winScore, "10.0");

  flyTo({0, 50, 0});
  flyTo({40, 50, 0});
  // 37.25 s is 372.5 tenths and goes to the even 372. The expected 37.2 also needs the ring to be
  // taken before the clock gains a 0.02 s frame, since 37.27 would show as 37.3.
  main_->mytime = 37.25f;
  flyTo({80, 50, 0});
  EXPECT_EQ(Config::winScore, "37.2");
  EXPECT_EQ(Config::winNbStar, 3);
  frames(8);
  EXPECT_EQ(Config::winScore, "37.2") << "the clock stops at the last ring";
  EXPECT_EQ(Config::ForcePositionCopter, qm::Vec3{}) << "no after-win pose without ForcePosHeli";
}

TEST_F(CheckpointCourse, ATouchAfterTheLastRingCountsButKeepsTheStars) {
  Config::Step = Config::stepInGame;
  for (float x : {0.0f, 40.0f, 80.0f}) flyTo({x, 50, 0});
  ASSERT_EQ(Config::winNbStar, 3);
  ring("Late", {120, 50, 0});  // a rim still standing
  flyTo({120, 55, 0});
  EXPECT_EQ(Config::currentScore, 1.0f);
  // The same touch before the last ring would have cost a star; the rating was fixed when c_ was
  // passed.
  EXPECT_EQ(Config::winNbStar, 3);
}

TEST_F(CheckpointCourse, TheAfterWinPoseIsSetAtTheLastRing) {
  qm::GameObject& land = world_->createObject("AfterWin");
  land.transform().setPosition({12, 60, -30});
  land.transform().setRotation(qm::Quat::euler(0, 90, 0));
  // Has to be set before the last ring is passed, because the pose goes into Config at that
  // moment.
  main_->ForcePosHeli = &land;
  Config::Step = Config::stepInGame;
  flyTo({0, 50, 0});
  flyTo({40, 50, 0});
  EXPECT_EQ(Config::ForcePositionCopter, qm::Vec3{}) << "not before the last ring";
  flyTo({80, 50, 0});
  EXPECT_EQ(Config::ForcePositionCopter, (qm::Vec3{12, 60, -30}));
  EXPECT_NEAR(Config::ForceRotationCopter.eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(CheckpointCourse, NothingMoreIsReportedOnceTheMissionIsLost) {
  Config::Step = Config::stepInGame;
  flyTo({0, 50, 0});
  Config::Step = Config::stepFinFailed;  // a crash: the lost screen is up
  const float clock = main_->mytime;
  // Cleared so that a rating given after the loss would show as a non-zero count.
  Config::winNbStar = 0;
  frames(8);
  flyTo({40, 50, 0});
  flyTo({40, 55, 0});
  EXPECT_EQ(main_->mytime, clock);
  EXPECT_TRUE(b_->isActive);
  EXPECT_EQ(Config::currentScore, 0.0f);
  // Direct calls go round the rings' triggers, so validCheckPoint() itself has to refuse in
  // stepFinFailed. Two calls match the two rings left, b_ and c_.
  main_->validCheckPoint();
  main_->validCheckPoint();
  EXPECT_FALSE(pad_->on);
  EXPECT_FALSE(main_->isFinnished);
  EXPECT_EQ(Config::winNbStar, 0);
}

TEST_F(CheckpointCourse, TheEndPadDoesNotRerateATimedCourse) {
  Config::Step = Config::stepInGame;
  Config::currentScore = 5;  // touches
  main_->isTouchCone = true;
  // Already past the 38 s limit, and the three flights add at most 0.12 s, so the last ring gives
  // one star, touched or not.
  main_->mytime = 39.0f;
  for (float x : {0.0f, 40.0f, 80.0f}) flyTo({x, 50, 0});
  ASSERT_EQ(Config::winNbStar, 1);
  const std::string time = Config::winScore;
  // By the tutorial's rule, 5 touches against a star3 of 0 would give three stars, so a second
  // rating by count would show here.
  main_->MissionOK();
  EXPECT_EQ(Config::winNbStar, 1);
  EXPECT_EQ(Config::winScore, time) << "the time stays the score, not the count of touches";
}

TEST(CourseTime, RoundsToTheEvenTenthAndRatesAgainstTheTwoStarTime) {
  struct Row {
    float seconds;
    bool touched;
    float rounded;
    int stars;
  };
  // 37.25 and 37.75 are exact in binary, so they are true ties: rounding halves up would turn the
  // first into 37.3, while the second gives 37.8 either way.
  const Row rows[] = {
      {37.25f, false, 37.2f, 3},  // 372.5 goes to the even 372
      {37.75f, false, 37.8f, 3},  // 377.5 goes to the even 378
      {38.0f, false, 38.0f, 3},   // at the two-star time, clean
      {38.0f, true, 38.0f, 2},    // at the two-star time, touched
      {38.04f, false, 38.0f, 3},  // rounds down onto the limit
      {38.1f, false, 38.1f, 1},   // too slow
      {38.1f, true, 38.1f, 1},    // too slow, touched
      {0.0f, false, 0.0f, 3},     // no time at all
  };
  for (const Row& r : rows) {
    const float t = CheckMain::roundedTenths(r.seconds);
    EXPECT_FLOAT_EQ(t, r.rounded) << r.seconds;
    // The rounded time is rated, not the raw one: 38.04 s is over the limit but becomes 38.0 and
    // still earns three stars.
    EXPECT_EQ(CheckMain::timedStars(t, r.touched, 38.0f), r.stars) << r.seconds << (r.touched ? " touched" : "");
  }
  EXPECT_EQ(CheckMain::oneDecimal(37.2f), "37.2");
  EXPECT_EQ(CheckMain::oneDecimal(0.0f), "0.0");
}

class TutorialCourse : public CourseWorld {
 protected:
  // runAs() has to follow the base SetUp, which installs the checkpoint record and would overwrite
  // this one. Here star3 = 2 and star2 = 1 are counts, not seconds. The single ring is also the
  // last, so passing it arms the pad.
  void SetUp() override {
    CourseWorld::SetUp();
    runAs(Config::typeTutorial, 2.0f, 1.0f);
    mission();
    ring("RingA", {0, 50, 0});
    probe();
    frames(1);
  }
};

TEST_F(TutorialCourse, TouchesAndStarsBothCountTowardsTheStars) {
  EXPECT_FALSE(main_->isCheckpointMainMission);
  EXPECT_TRUE(writer_->instructions.empty()) << "the lesson has its own texts";
  qm::GameObject& star = world_->createObject("Star");
  star.transform().setParent(&main_->transform(), false);
  star.transform().setPosition({0, 10, 60});
  auto& volume = star.addComponent<qm::BoxCollider>();
  volume.setSize({2, 2, 2});
  volume.setTrigger(true);
  star.addComponent<CheckStar>();

  Config::Step = Config::stepInGame;
  frames(8);
  EXPECT_EQ(Config::winScore, "0") << "the tutorial is not timed";
  flyTo({0, 10, 60});
  EXPECT_FALSE(star.activeSelf()) << "a taken star disappears";
  flyTo({0, 55, 0});  // the rim
  flyTo({0, 50, 0});  // the ring
  EXPECT_TRUE(pad_->on);
  EXPECT_EQ(Config::winNbStar, 0) << "rated on the pad, not at the ring";
  EXPECT_EQ(Config::currentScore, 2.0f);
  // Called in place of a landing. The star and the rim make 2, which reaches star3; passing the
  // ring added nothing.
  main_->MissionOK();
  EXPECT_EQ(Config::winNbStar, 3);
  EXPECT_EQ(Config::winScore, "2");
}

TEST_F(TutorialCourse, ThePadRatesTheCountByTheCatalogueThresholds) {
  struct Row {
    float score;
    int stars;
    const char* text;
  };
  const Row rows[] = {
      {0, 1, "0"},  // nothing collected
      {1, 2, "1"},  // the two-star count
      {2, 3, "2"},  // the three-star count
      {4, 3, "4"},  // more than needed
  };
  // One CheckMain serves all rows, as each MissionOK() call rates the current count afresh. More
  // is better here, the reverse of the timed course, and a count of 0 still gets one star.
  for (const Row& r : rows) {
    Config::currentScore = r.score;
    main_->MissionOK();
    EXPECT_EQ(Config::winNbStar, r.stars) << r.score;
    EXPECT_EQ(Config::winScore, r.text) << r.score;
  }
}

TEST_F(CourseWorld, ARingColoursItsChildTorusgrandWhenItHasOne) {
  mission();
  CheckWarn& plain = ring("Plain", {0, 50, 0});
  CheckWarn& grand = ring("Grand", {40, 50, 0}, true);
  auto* child = grand.transform().find("torusgrand")->gameObject().getComponent<qm::MeshRenderer>();
  frames(1);
  EXPECT_EQ(plain.childRenderer.get(), nullptr);
  EXPECT_EQ(child->material().color, grand.color2);
  // Lights grand directly, without passing plain first; the child and the ring's own renderer have
  // to change together.
  grand.startClignote();
  EXPECT_EQ(child->material().color, grand.color1);
  EXPECT_EQ(colorOf(grand), grand.color1);
}

}  // namespace
}  // namespace coursetest
