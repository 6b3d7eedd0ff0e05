// The car chase: the flat chase distance and its whole-metre rule, the stars by the largest distance, the start
// delay that runs only while flying, the loss when the car gets away, the rating and the end pad after the car's
// arrival, and the helicopter hitting the car; the escort's stop volume and the convoy markers.
#include <gtest/gtest.h>

#include <string>

#include "MissionWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/FinishEscort.h"
#include "game/missions/types/FollowCar.h"
#include "game/missions/types/convoyStar.h"
#include "game/vehicles/AIMain.h"
#include "game/vehicles/CarAIControlLighto.h"

namespace {

// Drives the chase controller in a small world holding a player, a car and an end pad placed by
// hand. SetUp fills the shared Config first, because chase() then builds a controller that works
// from it. A test moves the helicopter with playerAt(), runs steps so that the controller
// measures, and sets the driver's isFinnish flag to stand for the car's arrival. Results are read
// back from Config and from the inherited text, flow, writer and blinker objects. The escort and
// marker tests at the end use the same world but build their own objects.
class FollowCarTest : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    englishTexts();
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = 3;
    Config::currentMISSION.Type = Config::typeFollowMe;
    // The star limits are in chase units, whole metres divided by 1.5, not in metres: 35 units are
    // reached at 53 m (35.3), while 52 m is still 34.7.
    Config::currentMISSION.star3 = 35.0f;
    Config::currentMISSION.star2 = 50.0f;
    Config::Step = Config::stepInGame;
    player_ = &world_->createObject("Player");
    car_ = &world_->createObject("Car");
    car_->transform().setPosition(qm::Vec3(0.0f, 50.0f, 0.0f));
    car_->setLayer(layer::kVehicles);
    // A kinematic body is not moved by gravity or by hits, so the car stays where it is put and
    // playerAt() distances hold over many steps.
    car_->addComponent<qm::Body>().setKinematic(true);
    car_->addComponent<qm::BoxCollider>().setSize(qm::Vec3(2.0f, 1.5f, 4.5f));
    // Its drive is not under test: the arrival is set by hand.
    driver_ = &car_->addComponent<AIMain>();
    // With the driver disabled it does not update, but its isFinnish flag can still be written by
    // a test and read by the controller.
    driver_->setEnabled(false);
    pad_ = &world_->createObject("Pad");
    // The pad starts switched off so that a later active pad can only come from the rating.
    pad_->setActive(false);
  }

  FollowCar& chase(float distanceFailed, float waitBegin = 0.0f) {
    // Built inactive, so that its data is in place before it wakes, as a template's is.
    qm::GameObject& mission = world_->createObject("Mission");
    mission.setActive(false);
    FollowCar& c = mission.addComponent<FollowCar>();
    c.aiCar = car_;
    c.DistanceFailed = distanceFailed;
    c.waitBegin = waitBegin;
    c.activeAfter = true;
    c.landPad = pad_;
    mission.setActive(true);
    // The first step starts the controller. Unless a test has moved the player before, it is still
    // straight below the car, a flat distance of 0, so this step cannot lose the chase.
    steps(1);
    return c;
  }

  /// The helicopter `east` m east of the car (flat) and `up` m above it.
  void playerAt(float east, float up = 0.0f) {
    // The offset is taken from the car's position at the time of the call, so call it again if the
    // car is ever moved.
    player_->transform().setPosition(car_->transform().position() + qm::Vec3(east, up, 0.0f));
  }

  qm::GameObject* player_ = nullptr;
  qm::GameObject* car_ = nullptr;
  qm::GameObject* pad_ = nullptr;
  AIMain* driver_ = nullptr;
};

TEST_F(FollowCarTest, TheChaseDistanceTakesTheWholeMetresBeforeTheScale) {
  struct Row {
    qm::Vec2 heli, car;
    float expected;
    const char* what;
  };
  const Row rows[] = {
      {{54.9f, 0.0f}, {0.0f, 0.0f}, 36.0f, "54.9 m is 54 whole metres: 36, not 36.6"},
      {{0.0f, 1.49f}, {0.0f, 0.0f}, 1.0f / 1.5f, "just short of 2 m counts as 1 m"},
      {{30.0f, 40.0f}, {0.0f, 0.0f}, 50.0f / 1.5f, "along both axes: the straight line, 50 m"},
      {{-100.0f, 7.0f}, {-100.0f, 7.0f}, 0.0f, "together"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_FLOAT_EQ(FollowCar::chaseDistance(r.heli, r.car), r.expected);
  }
}

// Both limits are inclusive, and a chase beyond star2 still earns one star. Losing is decided
// separately, by DistanceFailed.
TEST_F(FollowCarTest, TheStarsComeFromTheLargestDistanceAndAThresholdReachedEarnsIt) {
  struct Row {
    float largest;
    int stars;
    const char* what;
  };
  const Row rows[] = {
      {0.0f, 3, "never apart"},    {35.0f, 3, "exactly star3"}, {35.01f, 2, "just past star3"},
      {50.0f, 2, "exactly star2"}, {50.5f, 1, "past star2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(FollowCar::distanceStars(r.largest, 35.0f, 50.0f), r.stars);
  }
}

TEST_F(FollowCarTest, HeightsDoNotCountAndTheLargestDistanceRatesTheChaseOnceTheCarHasArrived) {
  // Set to exactly the largest distance this flight reaches, 54 / 1.5 = 36, so the third star also
  // depends on the inclusive limit.
  Config::currentMISSION.star3 = 36.0f;
  FollowCar& c = chase(80.0f);
  EXPECT_EQ(text_->radar, car_) << "the arrow on the car";
  EXPECT_EQ(text_->objective, "Follow the car");

  // If the 120 m of height counted, the gap would be about 132 m or 87 units, past the limit of
  // 80, and the chase would be lost here.
  playerAt(54.9f, 120.0f);
  steps(1);
  EXPECT_FLOAT_EQ(c.distance, 36.0f);
  EXPECT_EQ(Config::winScore, "36.0");
  // 15 m are 10 units: the live distance falls while the score keeps the maximum of 36.
  playerAt(15.0f, 10.0f);
  steps(1);
  EXPECT_FLOAT_EQ(c.distance, 10.0f);
  EXPECT_FLOAT_EQ(Config::currentScore, 36.0f) << "the largest stays";
  EXPECT_EQ(Config::winScore, "10.0") << "the distance now";

  // The controller takes the arrival from its driver's flag at its next step and then sets its own
  // isFinnish.
  driver_->isFinnish = true;
  steps(1);
  EXPECT_TRUE(c.isFinnish);
  seconds(0.7f);
  EXPECT_FALSE(pad_->activeSelf()) << "the rating comes 0.8 s after the arrival";
  EXPECT_FALSE(blinker_->on);
  // 70 m would be 46.67 units, within the limit of 80 but past star3. Had it been measured, the
  // rating would drop to two stars.
  playerAt(70.0f);  // after the arrival nothing is measured any more
  seconds(0.2f);
  EXPECT_EQ(Config::winNbStar, 3) << "36 is star3: three stars";
  // During the chase this text carried the distance of the moment; the rating replaces it with the
  // largest one.
  EXPECT_EQ(Config::winScore, "36.0");
  EXPECT_TRUE(pad_->activeSelf()) << "the end pad switched on";
  EXPECT_TRUE(blinker_->on) << "and armed only now";
  EXPECT_EQ(text_->objective, "Land on the landing pad");
  EXPECT_EQ(text_->radar, &blinker_->gameObject()) << "the arrow on the end pad";
  EXPECT_EQ(flow_->calls.size(), 0u) << "the landing wins, not the controller";
}

TEST_F(FollowCarTest, ARatingThatFallsDueDuringAPauseComesOnceTheFlightGoesOn) {
  chase(80.0f);
  playerAt(30.0f);  // 20 units
  steps(1);
  driver_->isFinnish = true;
  steps(1);
  Config::Step = Config::stepPause;
  // Three seconds are far more than the 0.8 s rating delay, so a rating tied to elapsed time alone
  // would have come during the pause.
  seconds(3.0f);
  EXPECT_FALSE(blinker_->on) << "no rating while paused";
  EXPECT_FALSE(pad_->activeSelf());
  Config::Step = Config::stepInGame;
  // One second covers the full 0.8 s delay, so the check holds whether the delay stood still in
  // the pause or ran out and waited.
  seconds(1.0f);
  EXPECT_TRUE(blinker_->on) << "rated and armed after the pause";
  EXPECT_EQ(Config::winNbStar, 3);
  EXPECT_EQ(Config::winScore, "20.0");
}

TEST_F(FollowCarTest, TheStartDelayRunsOnlyWhileFlyingAndNothingIsMeasuredBeforeItEnds) {
  Config::Step = Config::stepInGameButNotReady;
  Config::currentScore = 5.0f;  // left by an earlier mission
  FollowCar& c = chase(10.0f, 2.0f);
  playerAt(30.0f);  // 20 units: past the limit once measured
  // Longer than the 2 s delay, so a counter still at zero shows that it depends on the game step
  // and not on time alone.
  seconds(3.0f);
  EXPECT_EQ(c.countBegin, 0.0f) << "the controls not yet touched: the delay waits";
  Config::Step = Config::stepInGame;
  seconds(1.9f);
  // The leftover 5 is gone, and -1 stands in the score while nothing has been measured.
  EXPECT_EQ(Config::currentScore, -1.0f);
  EXPECT_EQ(flow_->count("LostMission"), 0);
  seconds(0.2f);
  // About 2.1 s have been flown by now, yet the counter is expected to stop at waitBegin.
  EXPECT_FLOAT_EQ(c.countBegin, 2.0f);
  EXPECT_EQ(flow_->count("LostMission"), 1) << "measured once the delay is over: too far";
}

TEST_F(FollowCarTest, FallingTooFarBehindStopsTheCarAndLosesOnce) {
  FollowCar& c = chase(40.0f);
  playerAt(61.0f);  // 61 whole metres / 1.5 = 40.67, past 40
  steps(1);
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_TRUE(writer_->hasFailedExplication);
  EXPECT_EQ(writer_->failedExplication, "You fell too far behind!");
  // The loss stops the car through the same driver flag that signals an arrival. The controller's
  // own isFinnish must stay false, or a lost chase would go on to the rating and arm the pad.
  EXPECT_TRUE(driver_->isFinnish) << "the car stopped for good";
  EXPECT_FALSE(c.isFinnish) << "it did not arrive";
  seconds(2.0f);  // the lost screen is not up in this world: the controller itself reports once
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_FALSE(blinker_->on);

  playerAt(60.0f);  // exactly 40: not beyond the limit (seen by a fresh chase)
  // The old controller must be gone and the driver's flag cleared before the next chase, which
  // would otherwise take the stopped car for one that has arrived.
  world_->destroy(&c.gameObject());
  steps(1);
  driver_->isFinnish = false;
  chase(40.0f);
  steps(1);
  // Still the one loss of the first chase: 60 / 1.5 is exactly 40, and only a larger distance
  // loses.
  EXPECT_EQ(flow_->count("LostMission"), 1);
}

TEST_F(FollowCarTest, TheHelicopterHittingTheCarLosesTheChaseButOnlyBeforeTheArrival) {
  struct Row {
    int layer;
    bool arrived;
    bool loses;
    const char* what;
  };
  const Row rows[] = {
      {layer::kPlayer, false, true, "the helicopter rams the car during the chase"},
      {layer::kVehicles, false, false, "another car bumps it"},
      {layer::kPlayer, true, false, "the car has arrived: touching it then is no hit"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The recorders and the driver outlive each row's controller, so traces of the previous row
    // are cleared before a new chase is built.
    flow_->calls.clear();
    writer_->hasFailedExplication = false;
    writer_->failedExplication.clear();
    driver_->isFinnish = false;
    FollowCar& c = chase(80.0f);
    // 10 m are 6 whole metres after scaling, far below the limit of 80, so a loss in this test can
    // only come from the hit.
    playerAt(10.0f);
    steps(1);
    if (r.arrived) {
      driver_->isFinnish = true;
      // The controller needs this step to take over the arrival before the ram touches the car.
      steps(1);
    }
    qm::GameObject& ram = world_->createObject("Ram");
    ram.setLayer(r.layer);
    // The gap between the two boxes is 6 - 1 - 0.5 = 4.5 m, closed in about 0.45 s at 10 m/s, well
    // within the second that follows.
    ram.transform().setPosition(car_->transform().position() + qm::Vec3(6.0f, 0.0f, 0.0f));
    qm::Body& body = ram.addComponent<qm::Body>();
    body.setUseGravity(false);
    ram.addComponent<qm::BoxCollider>().setSize(qm::Vec3(1.0f, 1.0f, 1.0f));
    body.setVelocity(qm::Vec3(-10.0f, 0.0f, 0.0f));
    seconds(1.0f);
    EXPECT_EQ(flow_->count("LostMission"), r.loses ? 1 : 0);
    EXPECT_EQ(writer_->hasFailedExplication, r.loses);
    EXPECT_EQ(writer_->failedExplication, r.loses ? "You have hit the president..." : "");
    world_->destroy(&ram);
    world_->destroy(&c.gameObject());
    steps(1);
  }
}

TEST_F(FollowCarTest, AConvoyMarkerVanishesWhenTheHelicopterFliesThroughAndOnlyThen) {
  struct Row {
    int layer;
    bool vanishes;
    const char* what;
  };
  const Row rows[] = {
      {layer::kPlayer, true, "the helicopter"},
      {layer::kVehicles, false, "a car driving through"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qm::GameObject& marker = world_->createObject("Marker");
    marker.transform().setPosition(qm::Vec3(200.0f, 50.0f, 0.0f));
    volume(marker, qm::Vec3(6.0f, 6.0f, 6.0f));
    marker.addComponent<convoyStar>();
    // The reference turns empty once the marker is destroyed, where a plain pointer would dangle.
    const qm::Ref<qm::GameObject> kept(&marker);
    qm::GameObject& through = world_->createObject("Through");
    through.setLayer(r.layer);
    // Starting 10 m south at 10 m/s, the object crosses the volume, which reaches 3 m either side
    // of the marker, and ends about 10 m beyond it after 2 s.
    through.transform().setPosition(qm::Vec3(200.0f, 50.0f, -10.0f));
    qm::Body& body = through.addComponent<qm::Body>();
    body.setUseGravity(false);
    through.addComponent<qm::BoxCollider>();
    body.setVelocity(qm::Vec3(0.0f, 0.0f, 10.0f));
    seconds(2.0f);
    EXPECT_EQ(!kept, r.vanishes);
    world_->destroy(&through);
    if (kept) world_->destroy(kept.get());
    steps(1);
  }
}

TEST_F(FollowCarTest, TheEscortStopsWhenSomethingEntersTheFinishVolume) {
  CarAIControlLighto& escorted = world_->createObject("Escorted").addComponent<CarAIControlLighto>();
  escorted.driving = true;
  qm::GameObject& finish = world_->createObject("Finish");
  finish.transform().setPosition(qm::Vec3(-200.0f, 50.0f, 0.0f));
  volume(finish, qm::Vec3(8.0f, 4.0f, 8.0f));
  finish.addComponent<FinishEscort>().aicar = &escorted;
  seconds(0.5f);
  EXPECT_TRUE(escorted.driving) << "nothing inside yet";
  qm::GameObject& arriving = world_->createObject("Arriving");
  // The object that enters is not the escorted car: the volume stops the car assigned to aicar,
  // whichever this visitor is.
  arriving.setLayer(layer::kVehicles);
  arriving.transform().setPosition(qm::Vec3(-200.0f, 50.0f, -12.0f));
  qm::Body& body = arriving.addComponent<qm::Body>();
  body.setUseGravity(false);
  arriving.addComponent<qm::BoxCollider>();
  body.setVelocity(qm::Vec3(0.0f, 0.0f, 10.0f));
  // In 1.5 s the object moves 15 m, from 12 m south to 3 m north of the centre, so it has entered
  // and is still inside the 4 m half depth.
  seconds(1.5f);
  EXPECT_FALSE(escorted.driving);
}

}  // namespace
