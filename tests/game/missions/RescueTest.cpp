// The rescue by rope ladder: the winch's timing and its stops, the rescue's steps from the intro to the pad in a
// small flying world, the common star rule, the second button, and the loss when the person is hit (only one
// result).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MissionWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/Ladder.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/missions/CommonStars.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/LadderCheck.h"
#include "game/missions/types/ManBrain.h"
#include "game/missions/types/RescueHeli.h"
#include "game/missions/types/RescueHeliStar.h"
#include "game/missions/types/SlowMode.h"

namespace {

// ---------------------------------------------------------------------------------------------------------------
// The winch, hanging from a fixed winch point.

class LadderTest : public flighttest::FlightWorld {
 protected:
  void SetUp() override {
    FlightWorld::SetUp();
    winch_ = &world_->createObject("PlayerLadder");
    winch_->transform().setPosition(qm::Vec3(0.0f, 20.0f, 0.0f));
    ladder_ = &world_->createObject("Ladder").addComponent<Ladder>();
    steps(1);  // start: the first segment
  }
  /// Seconds of physics until the ladder reports its order done (at most `limit`).
  float secondsUntilReady(float limit) {
    int n = 0;
    while (!ladder_->isLadderReady && n * kStep < limit) {
      steps(1);
      ++n;
    }
    return n * kStep;
  }
  qm::GameObject* winch_ = nullptr;
  Ladder* ladder_ = nullptr;
};

TEST_F(LadderTest, PaysOutToNineOrTenSegmentsInAboutEightSecondsAndHaulsBackToTheWinch) {
  ASSERT_EQ(ladder_->segmentCount(), 1);
  ladder_->ExtandRope();
  // 0.01 m per step once up to speed, reached at 2 % of the difference per step: 3.6 m (eight more segments)
  // after about 8.2 s.
  const float out = secondsUntilReady(20.0f);
  EXPECT_GT(out, 7.5f);
  EXPECT_LT(out, 9.0f);
  seconds(3.0f);  // the speed decays to rest
  EXPECT_GE(ladder_->segmentCount(), 9);
  EXPECT_LE(ladder_->segmentCount(), 10);
  EXPECT_LT(std::fabs(ladder_->ladderSpeed), 1e-4f);
  // The older segments hang below the winch, on their hinges.
  const float bottom = ladder_->allLadder.front()->transform().position().y;
  EXPECT_LT(bottom, 20.0f - 3.0f);

  ladder_->RetractRope();
  const float in = secondsUntilReady(30.0f);
  EXPECT_GT(in, 7.5f);
  EXPECT_LT(in, 12.0f);
  EXPECT_EQ(ladder_->segmentCount(), 1);
  EXPECT_EQ(ladder_->ladderOneLength, 0.0f);
  EXPECT_EQ(ladder_->TargetSpeed(), 0.0f);
}

TEST_F(LadderTest, AnOrderWithNothingToDoIsDoneAtOnce) {
  // Only the first segment: hauling in has nothing to do.
  ladder_->RetractRope();
  EXPECT_TRUE(ladder_->isLadderReady);
  EXPECT_EQ(ladder_->TargetSpeed(), 0.0f);

  ladder_->ExtandRope();
  secondsUntilReady(20.0f);
  seconds(3.0f);
  const int segments = ladder_->segmentCount();
  // Fully out: paying out again is done at once and does not move the ladder.
  ladder_->ExtandRope();
  EXPECT_TRUE(ladder_->isLadderReady);
  EXPECT_EQ(ladder_->TargetSpeed(), 0.0f);
  seconds(1.0f);
  EXPECT_EQ(ladder_->segmentCount(), segments);
}

TEST_F(LadderTest, ReversingDeceleratesThroughZeroBeforeHaulingIn) {
  ladder_->ExtandRope();
  seconds(4.0f);
  const float speed = ladder_->ladderSpeed;
  ASSERT_GT(speed, 0.005f);
  ladder_->RetractRope();
  EXPECT_FALSE(ladder_->isLadderReady);
  steps(1);
  // 2 % of the difference per step: still paying out, a little slower.
  EXPECT_GT(ladder_->ladderSpeed, 0.0f);
  EXPECT_LT(ladder_->ladderSpeed, speed);
  seconds(2.0f);
  EXPECT_LT(ladder_->ladderSpeed, 0.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// A rescue mission built in code: the helicopter flying, the person on flat ground, the hover point above them.

class RescueTest : public missiontest::MissionWorld {
 protected:
  static constexpr float kGround = 0.0f;

  void SetUp() override {
    MissionWorld::SetUp();
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = 15;
    Config::currentMISSION.Type = Config::typeRescueHeli;
    Config::currentMISSION.HasSB = true;
    Config::currentMISSION.star3 = 2.0f;
    Config::currentMISSION.star2 = 1.0f;
    Config::Step = Config::stepInGameButNotReady;
    slab(kGround);
    heli_ = &flyingHeli(qm::Vec3(0.0f, 30.0f, -150.0f));
    build();
  }

  // The hover point 5.5 m up (the winch 4.25 m up, a full ladder reaching the ground); the person 4 m ahead of
  // it, facing it; the slow zone around both; two stars on the way back.
  void build() {
    qm::GameObject& mission = world_->createObject("Mission");
    mission.setActive(false);
    rescue_ = &mission.addComponent<RescueHeli>();
    hover_ = qm::Vec3(0.0f, kGround + 5.5f, 0.0f);

    qm::GameObject& man = child(mission, "Man", qm::Vec3(0.0f, kGround, 4.0f));
    man.transform().setEulerAngles(qm::Vec3(0.0f, 180.0f, 0.0f));
    volume(man, qm::Vec3(0.8f, 1.8f, 0.8f)).setCenter(qm::Vec3(0.0f, 0.9f, 0.0f));
    man_ = &man.addComponent<ManBrain>();
    man_->MAXTURN = 90.0f;

    qm::GameObject& check = child(mission, "CheckLadder", hover_);
    volume(check, qm::Vec3(4.0f, 4.0f, 4.0f));
    check.addComponent<LadderCheck>();

    slow_ = &child(mission, "SlowZone", qm::Vec3(0.0f, 10.0f, 0.0f));
    volume(*slow_, qm::Vec3(60.0f, 20.0f, 60.0f));
    slow_->addComponent<SlowMode>();

    qm::GameObject& stars = child(mission, "Star2", qm::Vec3(0.0f, 20.0f, -60.0f));
    for (int i = 0; i < 2; ++i) {
      qm::GameObject& s = child(stars, "Star", qm::Vec3(0.0f, 20.0f, -60.0f - 40.0f * i));
      volume(s, qm::Vec3(6.0f, 6.0f, 6.0f));
      s.addComponent<RescueHeliStar>();
      starPlaces_.push_back(s.transform().position());
    }

    qm::GameObject& beacon = child(mission, "Beacon", qm::Vec3());
    ladder_ = &child(mission, "Ladder", qm::Vec3()).addComponent<Ladder>();
    rescue_->myMan = man_;
    rescue_->myLadder = ladder_;
    rescue_->CheckLadder = &check;
    rescue_->Beacon = &beacon;
    rescue_->Beacon1pos = &child(mission, "Beacon1pos", qm::Vec3(0.0f, 0.0f, 10.0f));
    rescue_->Beacon2pos = &child(mission, "Beacon2pos", qm::Vec3(0.0f, 0.0f, -200.0f));
    rescue_->Beacon2bpos = &child(mission, "Beacon2bpos", qm::Vec3(0.0f, 0.0f, -200.0f));
    rescue_->Star2 = &stars;
    mission.setActive(true);
    steps(1);
  }

  /// Intro over, slow zone and hover point entered.
  void reachHoverPoint() {
    seconds(10.1f);
    ASSERT_EQ(rescue_->Step, RescueHeli::stepGoBeacon);
    teleport(qm::Vec3(0.0f, 10.0f, -20.0f));
    steps(2);
    ASSERT_EQ(rescue_->Step, RescueHeli::stepSlowMode);
    teleport(hover_ + qm::Vec3(0.0f, 0.0f, -1.0f));
    steps(2);
    ASSERT_EQ(rescue_->Step, RescueHeli::stepManClimbLadder);
  }

  /// Seconds until `done` holds (at most `limit`).
  template <class F>
  float secondsUntil(F done, float limit) {
    int n = 0;
    while (!done() && n * kStep < limit) {
      steps(1);
      ++n;
    }
    return n * kStep;
  }

  RescueHeli* rescue_ = nullptr;
  ManBrain* man_ = nullptr;
  Ladder* ladder_ = nullptr;
  qm::GameObject* slow_ = nullptr;
  qm::Vec3 hover_;
  std::vector<qm::Vec3> starPlaces_;
};

TEST_F(RescueTest, TheIntroEndsByItselfAfterTenSecondsWithTheControlsBack) {
  EXPECT_FALSE(gui_->controlsShown);
  EXPECT_FALSE(gui_->secondButtonShown);
  ASSERT_FALSE(gui_->pictures.empty());
  EXPECT_FALSE(gui_->pictures.front());
  seconds(9.9f);
  EXPECT_EQ(rescue_->Step, RescueHeli::stepIntro);
  seconds(0.2f);
  EXPECT_EQ(rescue_->Step, RescueHeli::stepGoBeacon);
  EXPECT_TRUE(gui_->controlsShown);
  EXPECT_TRUE(rescue_->Beacon->activeSelf());
  EXPECT_EQ(rescue_->Beacon->transform().position(), rescue_->Beacon1pos->transform().position());
}

TEST_F(RescueTest, TheSlowZoneAndTheHoverPointCountOnlyInTheirOwnPhase) {
  // Still in the intro: the hover point and the slow zone do nothing.
  rescue_->EnterLadderCheck();
  rescue_->EnterSlowMode();
  EXPECT_EQ(rescue_->Step, RescueHeli::stepIntro);
  seconds(10.1f);
  rescue_->EnterLadderCheck();
  EXPECT_EQ(rescue_->Step, RescueHeli::stepGoBeacon);

  teleport(qm::Vec3(0.0f, 10.0f, -20.0f));
  steps(2);
  EXPECT_EQ(rescue_->Step, RescueHeli::stepSlowMode);
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, RescueHeli::kSlowSpeed);
  EXPECT_TRUE(gui_->secondButtonShown);
  // Leaving the zone keeps the cap; it comes back with the person aboard.
  teleport(qm::Vec3(0.0f, 60.0f, -200.0f));
  steps(2);
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, RescueHeli::kSlowSpeed);
  EXPECT_EQ(rescue_->Step, RescueHeli::stepSlowMode);
}

TEST_F(RescueTest, ThePersonClimbsOnlyOnceTheLadderIsDownAndTheWayBackIsArmed) {
  const float topSpeed = heli_->FORWARD_MAXSPEED;
  reachHoverPoint();
  // Held at the hover point, out of the player's hands, the ladder coming down.
  EXPECT_LT((heli_->transform().position() - hover_).length(), 0.1f);
  EXPECT_EQ(heli_->ForceDrag, RescueHeli::kClimbDrag);
  EXPECT_FALSE(gui_->controlsShown);
  EXPECT_FALSE(Config::showGUI);
  EXPECT_GT(ladder_->TargetSpeed(), 0.0f);
  heli_->forceForward = 1.0f;

  // Until the ladder is fully out the person stays where they are.
  const qm::Vec3 standing = man_->transform().position();
  const float nearlyOut = secondsUntil([&] { return ladder_->segmentCount() >= 8; }, 20.0f);
  EXPECT_GT(nearlyOut, 6.0f);
  ASSERT_FALSE(ladder_->isLadderReady);
  EXPECT_EQ(heli_->forceForward, 0.0f);
  EXPECT_TRUE(man_->stepAnim == ManBrain::kIdle || man_->stepAnim == ManBrain::kWaving);
  EXPECT_EQ(man_->transform().position(), standing);
  secondsUntil([&] { return ladder_->isLadderReady; }, 5.0f);
  steps(1);
  EXPECT_EQ(man_->stepAnim, ManBrain::kWalkToLadder);
  EXPECT_FALSE(blinker_->on);

  const float aboard = secondsUntil([&] { return rescue_->Step == RescueHeli::stepGoBack; }, 40.0f);
  ASSERT_EQ(rescue_->Step, RescueHeli::stepGoBack) << "the person did not get aboard in " << aboard << " s";
  EXPECT_EQ(man_->stepAnim, ManBrain::kAboard);
  // The way back: pad armed, speed and drag restored, controls back, the beacon on the way back, stars shown.
  EXPECT_TRUE(blinker_->on);
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, topSpeed);
  EXPECT_EQ(heli_->ForceDrag, 0.0f);
  EXPECT_TRUE(gui_->controlsShown);
  EXPECT_TRUE(Config::showGUI);
  EXPECT_TRUE(rescue_->Star2->activeSelf());
  EXPECT_EQ(rescue_->Beacon->transform().position(), rescue_->Beacon2pos->transform().position());
  EXPECT_LT(ladder_->TargetSpeed(), 0.0f);
  // Turned to face the way back (Beacon2bpos lies straight behind the hover point).
  EXPECT_LT(heli_->transform().forward().z, -0.99f);
}

TEST_F(RescueTest, StarsOnTheWayBackAreCountedOnceEach) {
  reachHoverPoint();
  secondsUntil([&] { return rescue_->Step == RescueHeli::stepGoBack; }, 60.0f);
  ASSERT_EQ(rescue_->Step, RescueHeli::stepGoBack);
  teleport(starPlaces_[0]);
  steps(3);
  teleport(starPlaces_[0]);  // back through the same place: already taken
  steps(3);
  EXPECT_EQ(Config::currentScore, 1.0f);
  teleport(starPlaces_[1]);
  steps(3);
  rescue_->MissionOK();
  EXPECT_EQ(Config::winNbStar, 3);
  EXPECT_EQ(Config::winScore, "2");
  EXPECT_TRUE(rescue_->isFinnished);
  EXPECT_EQ(man_->stepAnim, ManBrain::kWalkOut);
}

TEST(CommonStarsTest, ThresholdsAreReachedNotPassed) {
  struct Case {
    float score, star3, star2;
    int stars;
  };
  const Case cases[] = {
      {0.0f, 2.0f, 1.0f, 1},  // the rescue alone
      {1.0f, 2.0f, 1.0f, 2},  // one pickup: exactly star2
      {2.0f, 2.0f, 1.0f, 3},  // both pickups: exactly star3
      {5.0f, 2.0f, 1.0f, 3},  // more than needed
      {0.9f, 2.0f, 1.0f, 1},  // just short of star2
      {3.0f, 9.0f, 7.0f, 1},  // other thresholds: short of both
      {7.0f, 9.0f, 7.0f, 2},  // exactly star2
  };
  for (const Case& c : cases) {
    OneMission m;
    m.star3 = c.star3;
    m.star2 = c.star2;
    EXPECT_EQ(commonStars(c.score, m), c.stars) << c.score << " against " << c.star3 << "/" << c.star2;
  }
  Config::currentMISSION.star3 = 2.0f;
  Config::currentMISSION.star2 = 1.0f;
  Config::currentScore = 1.0f;
  rateCurrentScore();
  EXPECT_EQ(Config::winNbStar, 2);
  EXPECT_EQ(Config::winScore, "1");
}

TEST_F(RescueTest, TheSecondButtonWorksTheLadderOfARescueOnly) {
  PlayerMoveCopter2* player = heli_->gameObject().getComponent<PlayerMoveCopter2>();
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->myRescueHeli.get(), static_cast<SecondButtonTarget*>(rescue_));
  gui_->pictures.clear();

  struct Press {
    int type;           // the running mission's type
    float targetSpeed;  // the winch's order after the press (sign)
    int pictures;       // pictures refreshed so far
  };
  const Press presses[] = {
      {Config::typeCanadair, 0.0f, 0},     // another kind's button: the ladder is not this one's tool
      {Config::typeRescueHeli, 1.0f, 1},   // first press: the ladder goes down (picture of "off" before the press)
      {Config::typeRescueHeli, -1.0f, 2},  // second press: it comes back up (picture of "on")
  };
  for (const Press& p : presses) {
    Config::currentMISSION.Type = p.type;
    player->SecondBT();
    seconds(3.0f);  // far enough to have something to haul in
    EXPECT_EQ(static_cast<int>(gui_->pictures.size()), p.pictures) << "type " << p.type;
    const float order = ladder_->TargetSpeed();
    EXPECT_EQ((order > 0.0f) - (order < 0.0f), (p.targetSpeed > 0.0f) - (p.targetSpeed < 0.0f)) << "type " << p.type;
  }
  EXPECT_EQ(gui_->pictures, (std::vector<bool>{false, true}));
}

TEST_F(RescueTest, HittingThePersonLosesTheMissionASecondLaterWithTheReason) {
  seconds(10.1f);
  teleport(man_->transform().position() + qm::Vec3(0.0f, 1.0f, 0.0f));
  steps(2);
  EXPECT_EQ(man_->stepAnim, ManBrain::kDead);
  seconds(0.8f);
  EXPECT_EQ(flow_->count("LostMission"), 0);
  seconds(0.4f);
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_TRUE(rescue_->isFinnished);
  EXPECT_TRUE(writer_->hasFailedExplication);
  EXPECT_EQ(writer_->failedExplication, rescue_->m4);
  // Touching the dead person again, and later reports, give no second result.
  teleport(man_->transform().position() + qm::Vec3(0.0f, 1.0f, 0.0f));
  seconds(2.0f);
  rescue_->DeathMan();
  rescue_->SafeInCopter();
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_EQ(flow_->count("WinMission"), 0);
  EXPECT_FALSE(blinker_->on);
}

TEST_F(RescueTest, APersonHitInTheCrashThatLostTheMissionLosesNothingMore) {
  seconds(10.1f);
  Config::Step = Config::stepFinFailed;  // the crash already put up the lost screen
  man_->Death();
  seconds(1.5f);
  EXPECT_EQ(flow_->count("LostMission"), 0);
  EXPECT_FALSE(writer_->hasFailedExplication);
}

}  // namespace
