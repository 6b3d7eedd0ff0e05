// The boars on the road and the flying cow in small flying worlds: the boars' countdown and its one loss, a boar hit
// counted once, the boars' star rule (fewer hits is better), and the cow from the intro to its two endings: the
// drop place wins at once, a delivery zone arms the pad instead; both rate the pickups by the common rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/CowEnter.h"
#include "game/missions/types/DockerBend1.h"
#include "game/missions/types/DockerBslow1.h"
#include "game/missions/types/DockerBstar1.h"
#include "game/missions/types/FlyingCowMission.h"
#include "game/missions/types/LadderCheck1.h"
#include "game/missions/types/SanglierMain.h"
#include "game/missions/types/SanglierOne.h"

namespace {

class AnimalWorld : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    Config::currentMISSION = OneMission{};
    slab(0.0f);
  }

  qm::Body& kinematic(qm::GameObject& o) {
    auto& b = o.addComponent<qm::Body>();
    b.setKinematic(true);
    b.setUseGravity(false);
    return b;
  }
};

// ---------------------------------------------------------------------------------------------------------------
// Boars on the road.

class BoarTest : public AnimalWorld {
 protected:
  void SetUp() override {
    AnimalWorld::SetUp();
    Config::currentMISSION.Type = Config::typePedestrian;
    Config::currentMISSION.opt1 = 3.0f;
    Config::currentMISSION.star3 = 0.0f;
    Config::currentMISSION.star2 = 1.0f;
    Config::Step = Config::stepInGameButNotReady;
    // The helicopter's stand-in: a dynamic box on the player's layer, placed by hand.
    standIn_ = &world_->createObject("Player");
    standIn_->setLayer(8);
    standIn_->transform().setPosition(qm::Vec3(0.0f, 30.0f, -300.0f));
    heliBody_ = &standIn_->addComponent<qm::Body>();
    heliBody_->setUseGravity(false);
    volume(*standIn_, qm::Vec3(2.0f, 2.0f, 2.0f), false);

    qm::GameObject& mission = world_->createObject("Mission");
    mission.setActive(false);
    main_ = &mission.addComponent<SanglierMain>();
    qm::GameObject& boar = child(mission, "Boar", qm::Vec3(0.0f, 0.5f, 0.0f));
    boar.setLayer(10);
    kinematic(boar);
    volume(boar, qm::Vec3(0.8f, 1.0f, 1.6f), false);
    boar_ = &boar.addComponent<SanglierOne>();
    boar_->typeMoveSlow = true;
    boar_->maxSpeed = 0.05f;  // 2.5 m/s
    boar_->accMove = 0.01f;
    boar_->distMove = 6.0f;
    boar_->myRenderer = &child(boar, "Look", boar.transform().position());
    mission.setActive(true);
    steps(1);
  }
  void place(const qm::Vec3& p) {
    standIn_->transform().setPosition(p);
    heliBody_->setVelocity(qm::Vec3());
  }

  qm::GameObject* standIn_ = nullptr;
  qm::Body* heliBody_ = nullptr;
  SanglierMain* main_ = nullptr;
  SanglierOne* boar_ = nullptr;
};

TEST_F(BoarTest, TheCountdownRunsFromOpt1WhileFlyingAndLosesOnceWithTimeIsUp) {
  EXPECT_EQ(main_->mytime, 3.0f);
  EXPECT_EQ(Config::winScore, "3.0");
  EXPECT_EQ(text_->objective, "Drive quickly & safely to the goal");
  // Ready on the ground, before the first input: the clock waits.
  seconds(5.0f);
  EXPECT_EQ(main_->mytime, 3.0f);
  EXPECT_EQ(flow_->count("LostMission"), 0);

  Config::Step = Config::stepInGame;
  seconds(2.9f);
  EXPECT_EQ(flow_->count("LostMission"), 0);
  EXPECT_EQ(Config::winScore, "0.1");
  seconds(0.2f);
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_EQ(main_->mytime, 0.0f);
  EXPECT_EQ(Config::winScore, "0.0");
  EXPECT_TRUE(writer_->hasFailedExplication);
  EXPECT_EQ(writer_->failedExplication, "Time is up...");
  // The manager has not put the lost screen up yet: the clock does not lose again meanwhile.
  seconds(1.0f);
  main_->missionFAILED();
  EXPECT_EQ(flow_->count("LostMission"), 1);
}

TEST_F(BoarTest, ABoarShowsNearWakesOnceWalksItsDistanceAndCountsOnceWhenHit) {
  Config::Step = Config::stepInGame;
  main_->mytime = 100.0f;
  // Far (|dx| + |dz| = 300): hidden and asleep.
  steps(2);
  EXPECT_FALSE(boar_->myRenderer->activeSelf());
  EXPECT_FALSE(boar_->isOnceActivate);
  // Within the mesh distance but not the wake distance: shown, still asleep.
  place(qm::Vec3(0.0f, 30.0f, -150.0f));
  steps(2);
  EXPECT_TRUE(boar_->myRenderer->activeSelf());
  EXPECT_FALSE(boar_->isOnceActivate);
  // Within the wake distance: it walks off along its forward axis, and stops after its distance.
  place(qm::Vec3(0.0f, 30.0f, -60.0f));
  seconds(5.0f);
  EXPECT_TRUE(boar_->isOnceActivate);
  const qm::Vec3 stopped = boar_->transform().position();
  EXPECT_NEAR(stopped.z, 6.0f, 0.1f);
  EXPECT_NEAR(stopped.x, 0.0f, 1e-3f);
  seconds(1.0f);
  EXPECT_EQ(boar_->transform().position(), stopped);

  // The helicopter runs into it, and sits on it: one hit.
  place(stopped + qm::Vec3(0.0f, 1.2f, 0.0f));
  steps(3);
  place(stopped + qm::Vec3(0.0f, 5.0f, 0.0f));
  steps(3);
  place(stopped + qm::Vec3(0.0f, 1.2f, 0.0f));
  steps(3);
  EXPECT_TRUE(boar_->isDead);
  EXPECT_EQ(Config::currentScore, 1.0f);
  main_->MissionOK();
  EXPECT_EQ(Config::winNbStar, 2);
  EXPECT_EQ(Config::winScore, "1");
}

TEST(BoarStarsTest, FewerHitsAreBetterAndAThresholdIsReachedNotPassed) {
  struct Case {
    float hits, star3, star2;
    int stars;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 2.0f, 3},  // no boar hit
      {1.0f, 0.0f, 2.0f, 2},  // one hit: past star3, within star2
      {2.0f, 0.0f, 2.0f, 2},  // exactly star2
      {3.0f, 0.0f, 2.0f, 1},  // past both
      {1.0f, 1.0f, 3.0f, 3},  // exactly star3
      {0.0f, 1.0f, 3.0f, 3},  // fewer than star3
  };
  for (const Case& c : cases)
    EXPECT_EQ(SanglierMain::hitStars(c.hits, c.star3, c.star2), c.stars)
        << c.hits << " hits against " << c.star3 << "/" << c.star2;
}

// ---------------------------------------------------------------------------------------------------------------
// The flying cow: the cow at the origin, the hover point 12 m over it, the farm 200 m north.

class CowTest : public AnimalWorld {
 protected:
  static constexpr float kRope = 8.0f;  ///< m from the winch to the hanging cow

  void build(bool dropPlace) {
    Config::currentMISSION.Type = Config::typeFlyingCow;
    Config::currentMISSION.star3 = 2.0f;
    Config::currentMISSION.star2 = 1.0f;
    Config::Step = Config::stepInGameButNotReady;
    heli_ = &flyingHeli(qm::Vec3(0.0f, 30.0f, -150.0f));

    qm::GameObject& mission = world_->createObject("Mission");
    mission.setActive(false);
    cow_ = &mission.addComponent<FlyingCowMission>();
    cow_->Cow = &child(mission, "Cow", qm::Vec3());
    cow_->cowRope = &child(mission, "CowRope", qm::Vec3(1.0f, 0.0f, 0.0f));
    qm::GameObject& rig = child(mission, "RopeRig", qm::Vec3(0.0f, 50.0f, 0.0f));
    kinematic(rig);
    cow_->ropeRig = &rig;
    cow_->rope = &child(rig, "Rope", rig.transform().position());
    cow_->aimant = &child(rig, "Hook", rig.transform().position() - qm::Vec3(0.0f, kRope - 1.0f, 0.0f));
    cow_->cowPos = &child(rig, "CowPos", rig.transform().position() - qm::Vec3(0.0f, kRope, 0.0f));
    // The hanging cow: the sling's volume (for the drop place) and the load's (for a delivery zone).
    qm::GameObject& hanging = child(mission, "CowHanging", qm::Vec3(0.0f, -50.0f, 0.0f));
    for (const char* t : {"cow", "Aimant"}) {
      qm::GameObject& part = child(hanging, t, hanging.transform().position());
      part.setLayer(11);
      part.setTag(t);
      volume(part, qm::Vec3(1.0f, 1.4f, 2.0f));
    }
    cow_->cowNm = &hanging;

    hover_ = qm::Vec3(0.0f, 12.0f, 0.0f);
    qm::GameObject& check = child(mission, "CheckLadder", hover_);
    volume(check, qm::Vec3(4.0f, 4.0f, 4.0f));
    check.addComponent<LadderCheck1>();
    cow_->CheckLadder = &check;
    qm::GameObject& grab = child(mission, "SlowGrab", qm::Vec3(0.0f, 15.0f, 0.0f));
    volume(grab, qm::Vec3(60.0f, 30.0f, 60.0f));
    grab.addComponent<DockerBslow1>();
    cow_->slowModeGrab = &grab;

    farm_ = qm::Vec3(0.0f, 0.0f, 200.0f);
    qm::GameObject& drop = child(mission, "Drop", farm_ + qm::Vec3(0.0f, 5.0f, 0.0f));
    volume(drop, qm::Vec3(20.0f, 10.0f, 20.0f));
    if (dropPlace)
      drop.addComponent<CowEnter>();
    else
      drop.addComponent<DockerBend1>();
    star_ = qm::Vec3(0.0f, 20.0f, 100.0f);
    volume(child(mission, "Star", star_), qm::Vec3(6.0f, 6.0f, 6.0f)).gameObject().addComponent<DockerBstar1>();

    cow_->Beacon = &child(mission, "Beacon", qm::Vec3());
    cow_->Beacon2pos = &child(mission, "Beacon2pos", farm_);
    cow_->yPosEnd = 0.0f;
    mission.setActive(true);
    steps(1);
  }

  /// The intro over, the slow zone and the hover point entered: the cow hangs under the helicopter.
  void hookTheCow() {
    seconds(11.9f);
    ASSERT_EQ(cow_->Step, FlyingCowMission::stepIntro);
    seconds(0.2f);
    ASSERT_EQ(cow_->Step, FlyingCowMission::stepGoCow);
    teleport(qm::Vec3(0.0f, 20.0f, -20.0f));
    steps(2);
    ASSERT_EQ(cow_->Step, FlyingCowMission::stepSlowMode);
    EXPECT_EQ(heli_->FORWARD_MAXSPEED, FlyingCowMission::kSlowSpeed);
    teleport(hover_ + qm::Vec3(0.0f, 0.0f, -1.0f));
    steps(2);
    ASSERT_EQ(cow_->Step, FlyingCowMission::stepCarry);
  }

  /// Carries the hanging cow `kRope` m below the helicopter to `p`, a step at a time on the way in.
  void carryTo(const qm::Vec3& p) {
    teleport(p + qm::Vec3(0.0f, kRope + 1.25f, 0.0f));
    steps(3);
  }

  FlyingCowMission* cow_ = nullptr;
  qm::Vec3 hover_, farm_, star_;
};

TEST_F(CowTest, TheCowIsHookedAtTheHoverPointOnlyFromTheSlowZoneAndHangsUnderTheHelicopter) {
  build(true);
  const float topSpeed = heli_->FORWARD_MAXSPEED;
  EXPECT_EQ(text_->objective, "Go to the Cow");
  EXPECT_FALSE(cow_->cowNm->activeSelf());
  // Before the slow zone the hover point does nothing.
  seconds(12.1f);
  cow_->EnterLadderCheck();
  EXPECT_EQ(cow_->Step, FlyingCowMission::stepGoCow);
  EXPECT_TRUE(cow_->Cow->activeSelf());

  teleport(qm::Vec3(0.0f, 20.0f, -20.0f));
  steps(2);
  teleport(hover_ + qm::Vec3(0.0f, 0.0f, -1.0f));
  steps(2);
  ASSERT_EQ(cow_->Step, FlyingCowMission::stepCarry);
  // Hooked at once: the standing cow and its rope gone, the sling shown, the speed and drag back, the beacon at
  // the farm, the helicopter turned to face it.
  EXPECT_FALSE(cow_->Cow->activeSelf());
  EXPECT_FALSE(cow_->cowRope->activeSelf());
  EXPECT_TRUE(cow_->cowNm->activeSelf());
  EXPECT_TRUE(cow_->rope->activeSelf());
  EXPECT_FALSE(cow_->CheckLadder->activeSelf());
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, topSpeed);
  EXPECT_EQ(heli_->ForceDrag, 0.0f);
  EXPECT_EQ(cow_->Beacon->transform().position(), farm_);
  EXPECT_GT(heli_->transform().forward().z, 0.99f);
  EXPECT_EQ(text_->objective, "Go back to the base");
  // The cow follows the helicopter, hanging below it.
  teleport(qm::Vec3(30.0f, 40.0f, 50.0f));
  steps(3);
  const qm::Vec3 hanging = cow_->cowNm->transform().position();
  EXPECT_NEAR(hanging.x, 30.0f, 0.5f);
  EXPECT_NEAR(hanging.z, 50.0f, 0.5f);
  EXPECT_LT(hanging.y, 40.0f - kRope + 0.5f);
  EXPECT_FALSE(cow_->isFinnished);
}

TEST_F(CowTest, TheDropPlaceWinsAtOnceWhileADeliveryZoneArmsThePadBothRatingThePickups) {
  struct Ending {
    bool dropPlace;  // the farm has the drop place (else a delivery zone)
    int wins;        // WinMission calls right after the cow is in
    bool padArmed;
  };
  const Ending endings[] = {
      {true, 1, false},  // the drop place: won in the air, no landing
      {false, 0, true},  // a delivery zone: set down, then land on the pad
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.dropPlace ? "drop place" : "delivery zone");
    TearDown();
    SetUp();
    build(e.dropPlace);
    hookTheCow();
    teleport(star_);
    steps(3);
    teleport(star_);  // the same star again: taken already
    steps(3);
    EXPECT_EQ(Config::currentScore, 1.0f);

    carryTo(farm_ + qm::Vec3(0.0f, 4.0f, 0.0f));
    carryTo(farm_ + qm::Vec3(0.0f, 3.0f, 0.0f));  // still inside: nothing more
    EXPECT_EQ(flow_->count("WinMission"), e.wins);
    EXPECT_EQ(blinker_->on, e.padArmed);
    EXPECT_TRUE(cow_->isFinnished);
    // One pickup of star3 2 / star2 1: two stars by the common rule, on both paths.
    EXPECT_EQ(Config::winNbStar, 2);
    EXPECT_EQ(Config::winScore, "1");
    // The cow stands in the farm where it was let down, the sling gone.
    EXPECT_TRUE(cow_->Cow->activeSelf());
    EXPECT_FALSE(cow_->cowNm->activeSelf());
    EXPECT_NEAR(cow_->Cow->transform().position().z, farm_.z, 0.5f);
    EXPECT_EQ(cow_->Cow->transform().position().y, 0.0f);
    if (e.padArmed) {
      EXPECT_EQ(Config::currentScore2, 1.0f);
      EXPECT_EQ(text_->objective, "Good Job ! Land on the pad");
      EXPECT_EQ(text_->objectiveColor, 2);
      // A pickup on the way to the pad still counts.
      Config::Step = Config::stepInGame;
      cow_->getStar();
      EXPECT_EQ(Config::winNbStar, 3);
    }
  }
}

}  // namespace
