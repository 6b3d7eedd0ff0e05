// The run missions: the timed run to an accident (RescueMain), the bridge crossing among cars (DodgeMain with
// FallBridge and the cars' DodgeCarHit), and the star runs (ParcoursMain, ParkingMain with their pickups). Each is
// built in code in the mission tests' small world, with the helicopter's stand-in a plain body on its layer.
#include <gtest/gtest.h>

#include "MissionWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/core/Config.h"
#include "game/missions/CommonStars.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/DodgeCarHit.h"
#include "game/missions/types/DodgeMain.h"
#include "game/missions/types/FallBridge.h"
#include "game/missions/types/ParcoursMain.h"
#include "game/missions/types/ParkingMain.h"
#include "game/missions/types/RescueMain.h"
#include "game/missions/types/StarRunPickup.h"
#include "game/vehicles/AIMain.h"
#include "game/vehicles/CarPhysics.h"

namespace {

class RunWorld : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    Config::currentMISSION = OneMission{};
    Config::Step = Config::stepInGameButNotReady;
    // The helicopter's stand-in: a body without gravity on the player's layer, with two colliders (as the
    // helicopter's body and skids), so that one entry into a volume is two collider entries.
    player_ = &world_->createObject("Player");
    player_->setLayer(8);
    player_->transform().setPosition(qm::Vec3(0.0f, 30.0f, -500.0f));
    body_ = &player_->addComponent<qm::Body>();
    body_->setUseGravity(false);
    volume(*player_, qm::Vec3(2.0f, 2.0f, 4.0f), false);
    qm::GameObject& skids = child(*player_, "Skids", player_->transform().position() - qm::Vec3(0.0f, 1.2f, 0.0f));
    skids.setLayer(8);
    volume(skids, qm::Vec3(2.0f, 0.3f, 3.0f), false);
  }
  /// The stand-in at `p` moving at `v` (m/s).
  void place(const qm::Vec3& p, const qm::Vec3& v = qm::Vec3()) {
    player_->transform().setPosition(p);
    body_->setVelocity(v);
  }
  qm::GameObject& newMission() {
    qm::GameObject& m = world_->createObject("Mission");
    m.setActive(false);
    return m;
  }

  qm::GameObject* player_ = nullptr;
  qm::Body* body_ = nullptr;
};

// ---------------------------------------------------------------------------------------------------------------
// The timed run to an accident: the goal at the origin.

class RescueRunTest : public RunWorld {
 protected:
  void build(float timeLimit, float accident = 0.0f) {
    Config::Step = Config::stepInGameButNotReady;
    Config::currentMISSION.Type = Config::typeRescue;
    Config::currentMISSION.opt1 = timeLimit;
    Config::currentMISSION.opt2 = accident;
    Config::currentMISSION.star3 = 15.0f;
    Config::currentMISSION.star2 = 8.0f;
    qm::GameObject& mission = newMission();
    run_ = &mission.addComponent<RescueMain>();
    run_->Beacon = &child(mission, "Beacon", qm::Vec3());
    mission.setActive(true);
    steps(1);
  }
  RescueMain* run_ = nullptr;
};

TEST_F(RescueRunTest, TheCountdownWaitsForTheFirstInputThenLosesOnceWithItsReason) {
  build(2.0f);
  EXPECT_EQ(Config::winScore, "2.0");
  EXPECT_EQ(text_->objective, "Go to the plane accident location\nGo fast !!");
  EXPECT_TRUE(text_->objectiveRadar);
  seconds(3.0f);
  EXPECT_EQ(run_->mytime, 2.0f) << "ready on the ground: the clock waits";

  Config::Step = Config::stepInGame;
  seconds(1.5f);
  EXPECT_EQ(Config::winScore, "0.5");
  EXPECT_EQ(flow_->count("LostMission"), 0);
  seconds(0.6f);
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_EQ(writer_->failedExplication, "It is too late...");
  EXPECT_EQ(Config::winScore, "0.0");
  // The lost screen is not up yet: neither the clock nor a stop at the goal reports again.
  place(qm::Vec3());
  seconds(1.0f);
  run_->missionFailed();
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_EQ(flow_->count("WinMission"), 0);
}

TEST_F(RescueRunTest, ACarAccidentHasItsOwnObjective) {
  build(30.0f, 1.0f);
  EXPECT_EQ(text_->objective, "Go to the car accident location\nGo fast !!");
}

TEST_F(RescueRunTest, TheHelicopterWinsStoppedWithin30MetresMeasuredByItsOwnBody) {
  struct Case {
    qm::Vec3 at;     // m, the stand-in's place (the goal at the origin)
    qm::Vec3 speed;  // m/s, straight up or down, so that the distance holds during the frame
    bool wins;
  };
  const Case cases[] = {
      {{29.9f, 30.0f, 0.0f}, {0.0f, 9.9f, 0.0f}, true},      // just inside, just slow enough
      {{29.9f, 30.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, false},    // 10 m/s is not stopped
      {{0.0f, 30.0f, 30.1f}, {0.0f, 0.0f, 0.0f}, false},     // standing still, just outside
      {{-20.0f, 30.0f, -20.0f}, {0.0f, -9.0f, 0.0f}, true},  // 28.3 m diagonally, sinking slowly
      {{5.0f, 150.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},      // high above: only the ground distance counts
  };
  for (const Case& c : cases) {
    build(60.0f);
    Config::Step = Config::stepInGame;
    place(c.at, c.speed);
    steps(1);
    EXPECT_EQ(flow_->count("WinMission"), c.wins ? 1 : 0) << c.at.x << ", " << c.at.z << " at " << c.speed.y;
    EXPECT_EQ(run_->isFinnished, c.wins);
    flow_->calls.clear();
    world_->destroy(&run_->gameObject());
    steps(1);
  }
}

TEST_F(RescueRunTest, APlayerDrivingACarIsMeasuredByTheCarsForwardSpeed) {
  // The stand-in faces +z; a car's Speed is along its nose, so a slide sideways is no speed of the car's.
  player_->addComponent<CarPhysics>();
  struct Case {
    qm::Vec3 velocity;  // m/s
    bool wins;
  };
  const Case cases[] = {
      {{15.0f, 0.0f, 0.0f}, true},   // sliding sideways fast: the car is not moving forward
      {{0.0f, 0.0f, 12.0f}, false},  // driving on at 12 m/s
      {{0.0f, 0.0f, 9.5f}, true},    // rolling in slowly
  };
  for (const Case& c : cases) {
    build(60.0f);
    Config::Step = Config::stepInGame;
    place(qm::Vec3(0.0f, 0.0f, -10.0f), c.velocity);
    steps(2);
    EXPECT_EQ(flow_->count("WinMission"), c.wins ? 1 : 0) << c.velocity.x << ", " << c.velocity.z;
    flow_->calls.clear();
    world_->destroy(&run_->gameObject());
    steps(1);
  }
}

TEST_F(RescueRunTest, TheShownDistanceIsInUnitsOfOnePointEightMetres) {
  build(60.0f);
  Config::Step = Config::stepInGame;
  place(qm::Vec3(0.0f, 30.0f, 90.0f));
  steps(1);
  EXPECT_EQ(Config::currentScore, 50.0f);
  place(qm::Vec3(0.0f, 30.0f, 45.0f));  // 25 units exactly
  steps(1);
  EXPECT_EQ(Config::currentScore, 25.0f);
}

TEST_F(RescueRunTest, TheRatingReadsTheTimeLeftAsShownWithOneDecimal) {
  build(60.0f);
  Config::currentMISSION.star3 = 12.3f;
  Config::Step = Config::stepInGame;
  run_->mytime = 12.34f + kStep;
  steps(1);
  EXPECT_EQ(Config::winScore, "12.3");
  // Stopped at the goal next frame: 12.32 s left on the clock, 12.3 shown; 12.3 is not above star3 12.3.
  place(qm::Vec3(0.0f, 30.0f, 0.0f));
  steps(1);
  ASSERT_EQ(flow_->count("WinMission"), 1);
  EXPECT_EQ(Config::winNbStar, 2);
  EXPECT_EQ(Config::winScore, "12.3");
}

TEST(RescueRunStars, MoreTimeLeftIsBetterAndAThresholdMustBeBeaten) {
  struct Case {
    float left;
    int stars;
  };
  const Case cases[] = {
      {15.1f, 3},  // above star3
      {15.0f, 2},  // at star3: not above it
      {8.1f, 2},   // above star2
      {8.0f, 1},   // at star2
      {0.0f, 1},   // in the last instant
  };
  for (const Case& c : cases) EXPECT_EQ(RescueMain::timeLeftStars(c.left, 15.0f, 8.0f), c.stars) << c.left;
}

TEST(RescueRunStars, TheShownTimeReadsBackWhateverTheText) {
  EXPECT_EQ(RescueMain::parseSeconds("12.3"), 12.3f);
  EXPECT_EQ(RescueMain::parseSeconds("0.0"), 0.0f);
  EXPECT_EQ(RescueMain::parseSeconds("x"), 0.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// The bridge crossing: two cars 40 m apart, each with its hit volume; the fall volume 100 m away.

class BridgeTest : public RunWorld {
 protected:
  void SetUp() override {
    RunWorld::SetUp();
    Config::currentMISSION.Type = Config::typeDodge;
    Config::currentMISSION.star3 = 0.0f;
    Config::currentMISSION.star2 = 1.0f;
    qm::GameObject& mission = newMission();
    dodge_ = &mission.addComponent<DodgeMain>();
    carA_ = &car(mission, "CarA", qm::Vec3(0.0f, 0.0f, 0.0f));
    carB_ = &car(mission, "CarB", qm::Vec3(40.0f, 0.0f, 0.0f));
    qm::GameObject& fall = child(mission, "FallVolume", qm::Vec3(0.0f, -10.0f, 100.0f));
    volume(fall, qm::Vec3(40.0f, 6.0f, 20.0f));
    fall.addComponent<FallBridge>();
    mission.setActive(true);
    steps(1);
  }
  AIMain& car(qm::GameObject& parent, const std::string& name, const qm::Vec3& at) {
    qm::GameObject& o = child(parent, name, at);
    o.setLayer(10);
    auto& b = o.addComponent<qm::Body>();
    b.setKinematic(true);
    b.setUseGravity(false);
    volume(o, qm::Vec3(1.8f, 1.0f, 4.2f), false);
    AIMain& driver = o.addComponent<AIMain>();
    qm::GameObject& zone = child(o, "HitZone", at);
    zone.setLayer(10);
    volume(zone, qm::Vec3(2.6f, 2.2f, 5.0f));
    zone.addComponent<DodgeCarHit>();
    return driver;
  }
  /// The stand-in flies into a car's volume from above (its skids over the roof, in the volume) and out again.
  void touch(const AIMain& car) {
    place(car.transform().position() + qm::Vec3(0.0f, 2.0f, 0.0f));
    steps(2);
    place(qm::Vec3(0.0f, 30.0f, -500.0f));
    steps(2);
  }
  DodgeMain* dodge_ = nullptr;
  AIMain* carA_ = nullptr;
  AIMain* carB_ = nullptr;
};

TEST_F(BridgeTest, EachCarHitCountsOnceWhileFlying) {
  EXPECT_EQ(text_->objective, "Go to the end of the bridge");
  touch(*carA_);
  EXPECT_TRUE(dodge_->aicars.empty()) << "ready on the ground, before the first input: nothing counts";

  Config::Step = Config::stepInGame;
  touch(*carA_);
  touch(*carA_);
  EXPECT_EQ(dodge_->aicars.size(), 1u);
  EXPECT_EQ(Config::currentScore, 1.0f);
  touch(*carB_);
  EXPECT_EQ(Config::currentScore, 2.0f);
  dodge_->CollisionAi(carB_);
  steps(1);
  EXPECT_EQ(Config::currentScore, 2.0f);
}

TEST_F(BridgeTest, ThePadRatesTheCarsHitFewerIsBetter) {
  struct Case {
    float hits;
    int stars;
    const char* shown;
  };
  const Case cases[] = {
      {0.0f, 3, "0"},  // none: at star3
      {1.0f, 2, "1"},  // one: at star2
      {2.0f, 1, "2"},  // more
      {0.5f, 3, "0"},  // a half rounds to even: 0
      {1.5f, 1, "2"},  // and 2
  };
  for (const Case& c : cases) {
    dodge_->isFinish = false;
    Config::currentScore = c.hits;
    dodge_->MissionOK();
    EXPECT_EQ(Config::winNbStar, c.stars) << c.hits;
    EXPECT_EQ(Config::winScore, c.shown) << c.hits;
  }
  // Rated once: a second call keeps the result.
  Config::currentScore = 5.0f;
  dodge_->MissionOK();
  EXPECT_EQ(Config::winScore, "2");
}

TEST_F(BridgeTest, GoingDownIntoTheVolumeUnderTheBridgeLosesOnce) {
  place(qm::Vec3(0.0f, -10.0f, 100.0f));
  steps(2);
  EXPECT_EQ(flow_->count("LostMission"), 0) << "not flying yet";
  place(qm::Vec3(0.0f, 30.0f, -500.0f));
  steps(2);

  Config::Step = Config::stepInGame;
  place(qm::Vec3(0.0f, -10.0f, 100.0f));
  steps(2);
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_EQ(writer_->failedExplication, "Don't fall from the bridge !");
  place(qm::Vec3(0.0f, 30.0f, -500.0f));
  steps(2);
  place(qm::Vec3(0.0f, -10.0f, 100.0f));
  steps(2);
  EXPECT_EQ(flow_->count("LostMission"), 1);
}

TEST(FewerIsBetterStars, AtMostEachThresholdEarnsIt) {
  OneMission m;
  m.star3 = 1.0f;
  m.star2 = 3.0f;
  struct Case {
    float count;
    int stars;
  };
  const Case cases[] = {{0.0f, 3}, {1.0f, 3}, {2.0f, 2}, {3.0f, 2}, {4.0f, 1}};
  for (const Case& c : cases) EXPECT_EQ(fewerIsBetterStars(c.count, m), c.stars) << c.count;
}

// ---------------------------------------------------------------------------------------------------------------
// The star runs: three pickups in a row along x, 30 m apart.

class StarRunTest : public RunWorld {
 protected:
  template <class Controller, class Pickup>
  Controller& build(int type) {
    Config::currentMISSION.Type = type;
    Config::currentMISSION.star3 = 3.0f;
    Config::currentMISSION.star2 = 2.0f;
    Config::currentScore = 7.0f;  // left over from an earlier mission
    Config::winScore = "7";
    qm::GameObject& mission = newMission();
    Controller& c = mission.addComponent<Controller>();
    for (int i = 0; i < 3; ++i) {
      qm::GameObject& star = child(mission, "Star" + std::to_string(i + 1), qm::Vec3(30.0f * i, 30.0f, 0.0f));
      volume(star, qm::Vec3(6.0f, 6.0f, 6.0f));
      stars_[i] = &star.addComponent<Pickup>();
    }
    return c;
  }
  void start(qm::GameObject& mission) {
    mission.setActive(true);
    steps(1);
  }
  void take(int i) {
    place(stars_[i]->transform().position());
    steps(2);
    place(qm::Vec3(0.0f, 30.0f, -500.0f));
    steps(1);
  }
  StarRunPickup* stars_[3] = {};
};

TEST_F(StarRunTest, EachKindWritesItsObjectiveAndClearsTheScore) {
  struct Case {
    int type;
    const char* objective;
  };
  const Case cases[] = {
      {Config::typeParcours, "Go to the parking space"},
      {Config::typeParking, "Follow your friend"},
  };
  for (const Case& c : cases) {
    StarRunMission& run = c.type == Config::typeParcours
                              ? static_cast<StarRunMission&>(build<ParcoursMain, ParcoursStar>(c.type))
                              : build<ParkingMain, ParkingStar>(c.type);
    start(run.gameObject());
    EXPECT_EQ(text_->objective, c.objective);
    EXPECT_EQ(text_->objectiveColor, 0);
    EXPECT_TRUE(text_->objectiveRadar);
    EXPECT_EQ(Config::currentScore, 0.0f);
    EXPECT_EQ(Config::winScore, "0");
    world_->destroy(&run.gameObject());
    steps(1);
  }
}

TEST_F(StarRunTest, EveryStarCountsOnceAndThePadRatesThemByTheCommonRule) {
  ParcoursMain& run = build<ParcoursMain, ParcoursStar>(Config::typeParcours);
  start(run.gameObject());
  take(0);
  take(0);  // gone: flying through its place again takes nothing
  EXPECT_EQ(Config::currentScore, 1.0f) << "two colliders entered, one star counted";
  EXPECT_FALSE(stars_[0]->gameObject().activeSelf());
  run.MissionOK();
  EXPECT_EQ(Config::winNbStar, 1);
  EXPECT_EQ(Config::winScore, "1");
  take(1);
  run.MissionOK();
  EXPECT_EQ(Config::winNbStar, 2);
  take(2);
  run.MissionOK();
  EXPECT_EQ(Config::winNbStar, 3);
  EXPECT_EQ(Config::winScore, "3");
}

TEST_F(StarRunTest, TheCourseShowsItsHiddenMarkingsAsItIsCreated) {
  ParcoursMain& run = build<ParcoursMain, ParcoursStar>(Config::typeParcours);
  qm::GameObject& markings = child(run.gameObject(), "Markings", qm::Vec3());
  markings.setActive(false);
  run.ActiveThisone = &markings;
  start(run.gameObject());
  EXPECT_TRUE(markings.activeSelf());
}

}  // namespace
