// The checkpoint car: it drives its chain of checkpoint groups after its start delay and reports its finish to the
// escape mission; water, the helicopter's parts, the magnet and crawling for 4 s in all destroy it, reported once
// however it ends; its laps; and the control that wakes such cars near the player and removes them behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../flight/FlightWorld.h"
#include "../missions/MissionFakes.h"
#include "CheckpointRoute.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/flight/Aimant.h"
#include "game/flight/CanMagnet.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/MissionPartners.h"
#include "game/vehicles/AIChecks.h"
#include "game/vehicles/AIMain.h"
#include "game/vehicles/ControlAI.h"

namespace {

/// The escape mission on "Mission": every report, by name.
class EscapeFake : public qm::Behaviour, public EscapeMission, public flighttest::CallRecorder {
 public:
  void finishOK() override { calls.push_back("finishOK"); }
  // The argument is part of the recorded name, so counting "isOUT(true)" misses a report made with
  // false.
  void isOUT(bool playMusic) override { calls.push_back(playMusic ? "isOUT(true)" : "isOUT(false)"); }
};

class CheckpointCarTest : public flighttest::FlightWorld {
 protected:
  // Also called by tests between their cases, after clearing the world, to rebuild the ground and
  // the mission. Config's values are static and outlast a world, so they are set again here; a
  // case that needs another mission type sets it afterwards.
  void SetUp() override {
    FlightWorld::SetUp();
    slab(0.0f, 3000.0f);
    escape_ = &world_->createObject("Mission").addComponent<EscapeFake>();
    Config::Step = Config::stepInGame;
    Config::currentMISSION.Type = Config::typeNoEscape;
  }

  /// A chain of checkpoint groups, one point each, through `points` on the ground.
  AIChecks& route(const std::vector<qm::Vec3>& points) { return vehicletest::checkpointRoute(*world_, points); }

  /// The checkpoint car template at `at` facing +z, driving from `first`.
  AIMain& car(const qm::Vec3& at, AIChecks* first, const std::string& name = "CheckpointCar") {
    // firstCheck is set before the world steps again, so the car has its route from its first step
    // on.
    auto& driver = vehicletest::vehicleFromTemplate<AIMain>(*world_, name, at);
    driver.firstCheck = first;
    return driver;
  }

  // Counts by the name an instantiated copy gets; the tests compare it with the number of isOUT
  // reports, since one destruction should give one explosion.
  int explosions() const {
    int n = 0;
    for (qm::GameObject* o : world_->objects())
      if (o->name() == "RocketExplosion(Clone)") ++n;
    return n;
  }

  /// Runs until the car is finished or `limit` s have passed; the group names it moved on from, in order.
  std::vector<std::string> driveUntilFinished(AIMain& c, float limit) {
    // A group is listed when currentCheck changes from it to another. The finish leaves
    // currentCheck on the last group, so that one is missing: a chain of three gives Group1 and
    // Group2.
    std::vector<std::string> passed;
    for (int i = 0; i < static_cast<int>(limit / kStep) && !c.isFinnish; ++i) {
      const AIChecks* before = c.currentCheck.get();
      steps(1);
      if (before && c.currentCheck.get() != before) passed.push_back(before->gameObject().name());
    }
    return passed;
  }

  // Belongs to the world's "Mission" object; each SetUp points it at the new one, with an empty
  // call list.
  EscapeFake* escape_ = nullptr;
};

// The second point lies 30 m to the side, so the car has to steer as well as drive. The mission
// type decides whether the finish is reported: both escape types expect one finishOK, the truck
// mission none, though the car stops there too.
TEST_F(CheckpointCarTest, DrivesItsChainAfterItsStartDelayAndReportsItsFinish) {
  struct Case {
    const char* what;
    int missionType;
    float waitBegin;
    int finishReports;  // finishOK calls expected
  };
  const Case cases[] = {
      {"escape mission, no delay", Config::typeNoEscape, 0.0f, 1},
      {"escape mission with rockets, 3 s delay", Config::typeNoEscapeRocket, 3.0f, 1},
      {"no escape mission: it only stops", Config::typeTruck, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Config::currentMISSION.Type = c.missionType;
    escape_->calls.clear();
    AIChecks& first = route({{0, 0, 50}, {30, 0, 110}, {30, 0, 180}});
    AIMain& driver = car(qm::Vec3(0.0f, 0.0f, 0.0f), &first);
    driver.waitBegin = c.waitBegin;
    // Stops short of the delay: 3 s gives 2.7 s and one step. With no delay it is one step, too
    // short for the car to cover half a metre.
    seconds(c.waitBegin * 0.9f + kStep);
    EXPECT_LT(driver.transform().position().z, 0.5f) << "waits its start delay";
    const std::vector<std::string> passed = driveUntilFinished(driver, 60.0f);
    ASSERT_TRUE(driver.isFinnish);
    EXPECT_FALSE(driver.inOUT);
    EXPECT_EQ(passed, (std::vector<std::string>{"Group1", "Group2"}));
    const qm::Vec3 end = driver.transform().position();
    EXPECT_LT(std::hypot(end.x - 30.0f, end.z - 180.0f), driver.currentCheck->minDistanceOK);
    EXPECT_EQ(escape_->count("finishOK"), c.finishReports);
    EXPECT_EQ(escape_->count("isOUT(true)"), 0);
    seconds(6.0f);
    EXPECT_LT(driver.gameObject().getComponent<qm::Body>()->velocity().length(), 0.5f) << "stopped, braking";
    world_->clear();
    SetUp();
    Config::currentMISSION.Type = c.missionType;
  }
}

// The route's only group, at z = 90, lies beyond the volume at z = 40. A car that survives the
// volume therefore drives on and reports finishOK, while a destroyed one reports isOUT, so each
// case expects exactly one of the two.
TEST_F(CheckpointCarTest, WaterAndTheHelicoptersPartsDestroyIt) {
  struct Case {
    const char* what;
    int layer;        // of the trigger volume across the road
    bool canExplose;  // the car's setting
    bool destroyed;
  };
  const Case cases[] = {
      {"water", layer::kWater, false, true},
      {"the helicopter's parts, when it can explode", layer::kLiftable, true, true},
      {"the helicopter's parts, when it cannot", layer::kLiftable, false, false},
      {"another volume", layer::kDefault, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    escape_->calls.clear();
    box("Volume", qm::Vec3(0.0f, 1.0f, 40.0f), qm::Vec3(20.0f, 4.0f, 4.0f), c.layer, true);
    AIChecks& first = route({{0, 0, 90}});
    AIMain& driver = car(qm::Vec3(0.0f, 0.0f, 0.0f), &first);
    driver.canExplose = c.canExplose;
    driveUntilFinished(driver, 30.0f);
    ASSERT_TRUE(driver.isFinnish);
    EXPECT_EQ(driver.inOUT, c.destroyed);
    EXPECT_EQ(escape_->count("isOUT(true)"), c.destroyed ? 1 : 0);
    EXPECT_EQ(escape_->count("finishOK"), c.destroyed ? 0 : 1);
    EXPECT_EQ(explosions(), c.destroyed ? 1 : 0);
    EXPECT_EQ(driver.Smoke->isPlaying(), c.destroyed);
    if (c.destroyed) {
      EXPECT_LT(driver.transform().position().z, 45.0f) << "destroyed where it met the volume";
    }
    world_->clear();
    SetUp();
  }
}

// countArreter adds up the time spent below kStuckSpeed and is not reset when the car drives
// freely again. Two walls, with a free stretch between them, show that the separate times are
// summed.
TEST_F(CheckpointCarTest, CrawlingFor4sInAllEvenInSeparateStretchesDestroysIt) {
  AIChecks& first = route({{0, 0, 400}});
  AIMain& driver = car(qm::Vec3(0.0f, 0.0f, 0.0f), &first);
  qm::GameObject* wall = &box("Wall", qm::Vec3(0.0f, 1.0f, 6.0f), qm::Vec3(20.0f, 2.0f, 1.0f), layer::kSolid);
  // Held by the wall until 2.5 s of crawling have been counted.
  for (int i = 0; i < 10 * 50 && driver.countArreter < 2.5f; ++i) steps(1);
  ASSERT_GE(driver.countArreter, 2.5f);
  world_->destroy(wall);
  // The car still counts a little while it pulls away from standstill, hence the margin from 2.5
  // up to 3.5 s below.
  seconds(4.0f);
  EXPECT_FALSE(driver.isFinnish);
  EXPECT_GT(driver.Speed, 3.0f) << "driving again";
  const float counted = driver.countArreter;
  EXPECT_LT(counted, 3.5f) << "only the time below 1 m/s counts";
  // Held again: destroyed once the two stretches add up to 4 s.
  const float z = driver.transform().position().z;
  // Placed ahead of where the car is now, since it has driven on since the first wall went.
  box("Wall2", qm::Vec3(0.0f, 1.0f, z + 25.0f), qm::Vec3(20.0f, 2.0f, 1.0f), layer::kSolid);
  float crawled = 0.0f;
  // Measures the second stretch from outside the car, by its Speed, and leaves out the approach to
  // the wall. Had 2.8 s been counted before, the car should last another 1.2 s of crawling out of
  // the 4.
  while (!driver.isFinnish && crawled < 10.0f) {
    steps(1);
    if (driver.Speed < AIMain::kStuckSpeed) crawled += kStep;
  }
  ASSERT_TRUE(driver.isFinnish);
  EXPECT_TRUE(driver.inOUT);
  EXPECT_NEAR(crawled, AIMain::kStuckTime - counted, 0.1f);
  EXPECT_EQ(escape_->count("isOUT(true)"), 1);
}

// Each case first ends the car in its own way, or leaves it driving, and then calls CarDestroy. An
// ending by ForceFinnish or PlayerHitAI keeps inOUT false and stays unreported even after that
// call; a second CarDestroy adds neither a report nor an explosion.
TEST_F(CheckpointCarTest, CarDestroyCountsACarOnceHoweverItEnded) {
  struct Case {
    const char* what;
    void (*before)(AIMain&);
    int reports;     // isOUT calls in all
    bool destroyed;  // inOUT at the end
  };
  const Case cases[] = {
      {"still driving", [](AIMain&) {}, 1, true},
      {"destroyed already", [](AIMain& a) { a.CarDestroy(); }, 1, true},
      {"stopped by the mission", [](AIMain& a) { a.ForceFinnish(); }, 0, false},
      {"hit by the player", [](AIMain& a) { a.PlayerHitAI(); }, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    escape_->calls.clear();
    AIChecks& first = route({{0, 0, 300}});
    AIMain& driver = car(qm::Vec3(0.0f, 0.0f, 0.0f), &first);
    seconds(1.0f);
    c.before(driver);
    driver.CarDestroy();
    steps(1);
    EXPECT_TRUE(driver.isFinnish);
    EXPECT_EQ(driver.inOUT, c.destroyed);
    EXPECT_EQ(escape_->count("isOUT(true)"), c.reports);
    EXPECT_EQ(explosions(), c.reports);
    world_->clear();
    SetUp();
  }
}

// The finish comes first and stands: the later CarDestroy must not turn a car already counted as
// arrived into a lost one.
TEST_F(CheckpointCarTest, AFinishedCarIsNotCountedAgainWhenDestroyed) {
  AIChecks& first = route({{0, 0, 40}});
  AIMain& driver = car(qm::Vec3(0.0f, 0.0f, 0.0f), &first);
  driveUntilFinished(driver, 30.0f);
  ASSERT_EQ(escape_->count("finishOK"), 1);
  driver.CarDestroy();
  EXPECT_FALSE(driver.inOUT);
  EXPECT_EQ(escape_->count("isOUT(true)"), 0);
}

TEST_F(CheckpointCarTest, TheMagnetGrabbingACarDestroysItOnce) {
  world_->createObject("GuiControl").addComponent<missiontest::ControlsFake>();
  AIChecks& first = route({{0, 0, 300}});
  AIMain& driver = car(qm::Vec3(0.0f, 0.0f, 0.0f), &first);
  auto& can = driver.gameObject().addComponent<CanMagnet>();
  can.myAi = &driver;
  qm::GameObject& magnet = world_->createObject("Magnet");
  magnet.transform().setPosition(qm::Vec3(0.0f, 3.0f, 0.0f));
  // Kinematic, so gravity does not pull the magnet down onto the car during the second before the
  // grab.
  magnet.addComponent<qm::Body>().setKinematic(true);
  auto& aimant = magnet.addComponent<Aimant>();
  seconds(1.0f);
  aimant.AttachObject(&can);
  EXPECT_TRUE(driver.inOUT);
  EXPECT_EQ(escape_->count("isOUT(true)"), 1);
  // Taken before the step because the step removes the AIMain component, after which driver no
  // longer refers to a live object; the game object itself remains and can be asked.
  qm::GameObject& grabbed = driver.gameObject();
  steps(1);
  EXPECT_EQ(grabbed.getComponent<AIMain>(), nullptr) << "its driving is gone";
  EXPECT_EQ(escape_->count("isOUT(true)"), 1);
}

TEST_F(CheckpointCarTest, AHelicopterLandedOnTheTrucksBedIsCarried) {
  // The second group keeps the truck driving beyond z = 150, so it does not finish and brake while
  // the ride is being measured.
  AIChecks& first = route({{0, 0, 150}, {0, 0, 400}});
  AIMain& truck = car(qm::Vec3(0.0f, 0.0f, 0.0f), &first, "CheckpointTruck");
  truck.waitBegin = 3.0f;
  steps(1);
  // Set down on the flat bed (its top 1.5 m up, behind the cab) with the engine off while the truck waits.
  HelicopterController& heli = spawnHeli(truck.transform().transformPoint(qm::Vec3(0.0f, 2.6f, -1.6f)));
  seconds(2.5f);
  ASSERT_TRUE(heli.IsOnGround);
  // Kept in the truck's own frame, so the later comparison shows sliding on the bed and not the
  // distance driven.
  const qm::Vec3 onBed = truck.transform().inverseTransformPoint(heli.transform().position());
  EXPECT_NEAR(onBed.y, 1.5f + 0.9f, 0.15f);
  seconds(12.0f);
  EXPECT_GT(truck.transform().position().z, 60.0f) << "the truck drove off";
  EXPECT_GT(truck.Speed, 8.0f);
  const qm::Vec3 still = truck.transform().inverseTransformPoint(heli.transform().position());
  EXPECT_LT((still - onBed).length(), 0.5f) << "carried where it landed";
  EXPECT_TRUE(heli.IsOnGround);
}

// The first pass is the start line and completes no lap, so nbTour is one less than the passes and
// the goal comes when it reaches opt1: 3 laps take 4 passes. passGoal is called directly, with no
// route or driving.
TEST_F(CheckpointCarTest, PassGoalMarksTheLapsDoneAtTheMissionsCount) {
  struct Case {
    float laps;  // the mission's opt1
    int passes;
    bool isGoal;
  };
  const Case cases[] = {
      {1.0f, 1, false},  // the start line
      {1.0f, 2, true},
      {3.0f, 3, false},
      {3.0f, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.laps << " laps, " << c.passes << " passes");
    Config::currentMISSION.opt1 = c.laps;
    auto& driver = world_->createObject("Lap").addComponent<AIMain>();
    for (int i = 0; i < c.passes; ++i) driver.passGoal();
    EXPECT_EQ(driver.isGoal, c.isGoal);
    EXPECT_EQ(driver.nbTour, c.passes - 1);
  }
}

TEST_F(CheckpointCarTest, ControlAIWakesCarsNearThePlayerAndRemovesThemBehind) {
  qm::GameObject& player = world_->createObject("Player");
  player.transform().setPosition(qm::Vec3(0.0f, 50.0f, -400.0f));
  AIChecks& first = route({{0, 0, 2000}});
  AIMain& nearer = car(qm::Vec3(0.0f, 0.0f, 0.0f), &first);
  AIMain& farther = car(qm::Vec3(0.0f, 0.0f, 300.0f), &first);
  AIMain& gone = car(qm::Vec3(0.0f, 0.0f, 600.0f), &first);
  // Set before the first step, in which the control puts the cars to sleep by their distance: from
  // z = -400 the nearest is already 400 m away.
  for (AIMain* a : {&nearer, &farther, &gone}) a->waitBeginDist = 200.0f;
  auto& control = world_->createObject("ControlAI").addComponent<ControlAI>();
  control.allAI = {&nearer, &farther, &gone};
  // Leaves an entry in the control's list whose car no longer exists; the steps below must cope
  // with it.
  world_->destroy(&gone.gameObject());
  steps(1);
  EXPECT_FALSE(nearer.gameObject().activeSelf());
  EXPECT_FALSE(farther.gameObject().activeSelf());
  // The player flies up the road: each car wakes within 200 m (|dx| + |dz|).
  player.transform().setPosition(qm::Vec3(0.0f, 50.0f, -150.0f));
  steps(1);
  EXPECT_TRUE(nearer.gameObject().activeSelf());
  EXPECT_FALSE(farther.gameObject().activeSelf());
  seconds(2.0f);
  EXPECT_FALSE(nearer.isFinnish);
  EXPECT_LT(nearer.AnglePlayer, 10.0f) << "ahead of the player";
  // The player turns back: the car is behind and goes 5 s later.
  player.transform().setRotation(qm::Quat::euler(0.0f, 180.0f, 0.0f));
  seconds(1.0f);
  EXPECT_GT(nearer.AnglePlayer, ControlAI::kBehindAngle);
  // A Ref turns false once its object is destroyed, so the removal can be checked without touching
  // the dead car.
  const qm::Ref<AIMain> watched(&nearer);
  // Brings the time behind to about 4.5 s, just short of the 5 s limit; the next second passes it.
  seconds(3.5f);
  EXPECT_TRUE(watched);
  seconds(1.0f);
  EXPECT_FALSE(watched);
  EXPECT_FALSE(farther.gameObject().activeSelf());
}

}  // namespace
