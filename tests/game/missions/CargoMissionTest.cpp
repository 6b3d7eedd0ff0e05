// The magnet transport missions in a small flying world: the wreck transport (intro, slow zones, first grab,
// delivery, pad) and the boat unloading (hints, progress line, flips and the water), their star rules, and the
// delivery zone counting each object once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/flight/Aimant.h"
#include "game/flight/CanMagnet.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/OneMission.h"
#include "game/missions/loseWater.h"
#include "game/missions/types/CargoZones.h"
#include "game/missions/types/DockerBoat.h"
#include "game/missions/types/WreckMain.h"

namespace {

class CargoMissionTest : public missiontest::MissionWorld {
 protected:
  // The helicopter is parked 300 m off in x and z, away from the loads and zones near the origin,
  // so it sets off none of the volumes by itself.
  void SetUp() override {
    MissionWorld::SetUp();
    englishTexts();
    slab(0.0f, 1000.0f);
    heli_ = &spawnHeli({300.0f, 0.9f, 300.0f});
  }
  void TearDown() override {
    // The list holds bare pointers to components of the world, so it is emptied before they go. It
    // also has to start empty for the star test, which rebuilds the world for each row and expects
    // its load at index 0.
    loads_.clear();
    MissionWorld::TearDown();
  }

  // To be called before start(), because the controller reads the current mission when it wakes.
  // The step is set to not ready, so that a test can see the controller start the flight by
  // itself.
  static void runAs(int type, float star3, float star2) {
    OneMission m;
    m.Id = type == Config::typeWreck ? 7 : 13;
    m.Type = type;
    m.star3 = star3;
    m.star2 = star2;
    Config::currentMISSION = m;
    Config::Step = Config::stepInGameButNotReady;
  }

  /// "Mission" with controller T, `objects` liftable boxes under its "AllMagnet" (kinematic, 2 m cubes, 20 m apart
  /// along x from the origin) and the magnet rig under the helicopter; nothing has woken yet.
  template <class T>
  T& mission(int objects) {
    qm::GameObject& m = world_->createObject("Mission");
    // Everything below is attached to an inactive object, which leaves the test time to set
    // beacons, hints and zones before start().
    m.setActive(false);
    mission_ = &m;
    m.addComponent<qm::AudioSource>().playOnAwake = false;
    qm::GameObject& all = world_->createObject("AllMagnet");
    all.transform().setParent(&m.transform(), false);
    for (int i = 0; i < objects; ++i) {
      qm::GameObject& o = world_->createObject("Load" + std::to_string(i));
      o.transform().setParent(&all.transform(), false);
      // Layer and tag together mark a box as something the magnet may take, as on real loads.
      o.setLayer(layer::kLiftable);
      o.setTag(std::string(tag::kAimant));
      o.transform().setPosition({20.0f * static_cast<float>(i), 0.0f, 0.0f});
      o.addComponent<qm::Body>().setKinematic(true);
      o.addComponent<qm::BoxCollider>().setSize({2.0f, 2.0f, 2.0f});
      loads_.push_back(&o.addComponent<CanMagnet>());
    }
    std::string error;
    qm::GameObject* rig = world_->loadTemplate("Helicopters/Parts/Magnet", &error);
    EXPECT_NE(rig, nullptr) << error;
    // The search has to include inactive objects: the rig hangs under the mission, which is still
    // switched off.
    magnet_ = world_->instantiate(*rig, &m.transform()).getComponentInChildren<Aimant>(true);
    T& c = m.addComponent<T>();
    c.myAimant = magnet_;
    return c;
  }
  /// A trigger volume under "Mission" at `at`, `size` m, with component Z.
  template <class Z>
  Z& zone(const qm::Vec3& at, const qm::Vec3& size) {
    // Needs mission() to have run first, since the zone is parented to the object made there.
    // Being its child, the zone also stays asleep until start().
    qm::GameObject& z = world_->createObject("Zone");
    z.transform().setParent(&mission_->transform(), false);
    z.transform().setPosition(at);
    auto& box = z.addComponent<qm::BoxCollider>();
    box.setSize(size);
    box.setTrigger(true);
    return z.addComponent<Z>();
  }
  void start() {
    // Wakes the controller, the loads, the magnet and the zones together. References set after
    // this point may come too late for them.
    mission_->setActive(true);
    steps(2);
  }
  /// A load moved to `at`; the volumes report at the next physics step.
  void put(int load, const qm::Vec3& at) {
    loads_[static_cast<std::size_t>(load)]->transform().setPosition(at);
    steps(2);
  }

  Aimant* magnet_ = nullptr;
  qm::GameObject* mission_ = nullptr;  ///< "Mission", inactive until start()
  std::vector<CanMagnet*> loads_;
};

TEST_F(CargoMissionTest, TheWreckTransportFromTheIntroToTheArmedPad) {
  runAs(Config::typeWreck, 2.0f, 1.0f);
  WreckMain& wreck = mission<WreckMain>(1);
  qm::GameObject& beacon = world_->createObject("Beacon");
  qm::GameObject& yard = world_->createObject("Yard");
  // The same x of -100 serves as the yard, the delivery zone and the value the beacon is checked
  // against.
  yard.transform().setPosition({-100.0f, 0.0f, 0.0f});
  wreck.myBeacon = &beacon;
  wreck.beaconPos2 = &yard;
  qm::GameObject& grabZone = world_->createObject("GrabZone");
  wreck.SlowModeGrab = &grabZone;
  zone<WreckEnd>({-100.0f, 2.0f, 0.0f}, {10.0f, 4.0f, 10.0f});
  start();

  // The link was not made by the test: the controller hands itself to the player's component when
  // it starts.
  EXPECT_EQ(world_->findComponent<PlayerMoveCopter2>("Player")->myWreckMain.component(), &wreck);
  EXPECT_EQ(Config::Step, Config::stepInGame) << "the controller starts the flight at once";
  EXPECT_EQ(text_->objective, FPLocalization::Instance->GetTS("msg_go_wreck"));
  EXPECT_EQ(text_->radar, &beacon);
  // During the intro both the beacon and the flight controls are hidden; they come back together
  // when it ends.
  EXPECT_FALSE(beacon.activeSelf());
  EXPECT_FALSE(gui_->controlsShown);

  // The intro ends by itself after 12 s, not 10.
  seconds(11.0f);
  EXPECT_TRUE(wreck.StepIntro);
  // 12.2 s in all, just past the end of the intro; the check at 11 s rules out an end at 10.
  seconds(1.2f);
  EXPECT_FALSE(wreck.StepIntro);
  EXPECT_EQ(text_->instructionEnds, 1);
  EXPECT_TRUE(beacon.activeSelf());
  EXPECT_TRUE(gui_->controlsShown);

  // The first grab: the beacon goes to the yard, the hint and objective change, the pickup zone goes off and the
  // speed comes back.
  wreck.EnterSlowMode(0);
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, WreckMain::kSlowSpeed);
  // Counted before the grab, so that exactly one new hint can be asked for, whatever the intro has
  // written.
  const std::size_t hints = text_->instructions.size();
  magnet_->AttachObject(loads_[0]);
  ASSERT_TRUE(magnet_->holding());
  EXPECT_EQ(beacon.transform().position().x, -100.0f);
  EXPECT_EQ(text_->objective, FPLocalization::Instance->GetTS("msg_go_wreck_yard"));
  EXPECT_EQ(text_->instructions.size(), hints + 1);
  EXPECT_FALSE(grabZone.activeSelf());
  // The grab itself lifts the speed cap. The pickup zone has just been switched off, so the usual
  // way of leaving it can no longer be relied on.
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, wreck.initSpeedHeli);
  // Dropped and grabbed again: nothing moves again, no hint again.
  magnet_->DettachObj();
  // Moved away by hand, so that a second move to the yard would show: x would jump from 5 back to
  // -100.
  beacon.transform().setPosition({5.0f, 0.0f, 5.0f});
  seconds(1.1f);
  magnet_->AttachObject(loads_[0]);
  ASSERT_TRUE(magnet_->holding());
  EXPECT_EQ(beacon.transform().position().x, 5.0f);
  EXPECT_EQ(text_->instructions.size(), hints + 1);

  // Into the yard's zone: delivered, let go, the pad armed and pointed at.
  put(0, {-100.0f, 1.0f, 0.0f});
  EXPECT_TRUE(loads_[0]->isInTrash);
  EXPECT_FALSE(magnet_->holding());
  // This score counts delivered loads. With a single load the first delivery also finishes the
  // task and arms the pad.
  EXPECT_EQ(Config::currentScore2, 1.0f);
  EXPECT_TRUE(wreck.isFinnished);
  EXPECT_TRUE(blinker_->on);
  EXPECT_EQ(text_->objectiveColor, 2);
  EXPECT_EQ(text_->radar, world_->find("EndMission"));
  EXPECT_FALSE(beacon.activeSelf());
}

TEST_F(CargoMissionTest, TheWreckSlowZoneCapsTheSpeedUntilTheLastColliderLeaves) {
  runAs(Config::typeWreck, 2.0f, 1.0f);
  WreckMain& wreck = mission<WreckMain>(1);
  // A 20 m cube round the origin at a height of 50 m, so it spans x -10 to 10 and the loads on the
  // ground are well outside it.
  WreckSlowmode& slow = zone<WreckSlowmode>({0.0f, 50.0f, 0.0f}, {20.0f, 20.0f, 20.0f});
  slow.ID = 1;
  // Something on the helicopter's layer with two colliders 8 m apart.
  qm::GameObject& probe = world_->createObject("Probe");
  probe.setLayer(layer::kPlayer);
  probe.addComponent<qm::Body>().setKinematic(true);
  // Two child colliders share the one body of the probe, so the zone hears of two entries and two
  // exits for one craft.
  for (float x : {0.0f, 8.0f}) {
    qm::GameObject& part = world_->createObject("Part");
    part.setLayer(layer::kPlayer);
    part.transform().setParent(&probe.transform(), false);
    part.transform().setLocalPosition({x, 0.0f, 0.0f});
    part.addComponent<qm::BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
  }
  // Starts outside, so the first row is a true entry of both colliders.
  probe.transform().setPosition({-100.0f, 50.0f, 0.0f});
  start();
  // Read after start(), when the controller has stored the helicopter's own top speed.
  const float top = wreck.initSpeedHeli;

  struct Row {
    const char* what;
    float x;  // the probe's first collider
    int inside;
    bool capped;
  };
  // The second collider sits at x + 8. At 4 it is at 12, past the edge at 10, while the first is
  // still inside: the count drops to 1 and the cap must hold. At 0 they are at 0 and 8, so both
  // count again.
  const Row rows[] = {
      {"both colliders in", -4.0f, 2, true},
      {"one has left: still capped", 4.0f, 1, true},
      {"the last has left", 20.0f, 0, false},
      {"back in", 0.0f, 2, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    probe.transform().setPosition({r.x, 50.0f, 0.0f});
    steps(2);
    EXPECT_EQ(slow.nbCol, r.inside);
    EXPECT_EQ(heli_->FORWARD_MAXSPEED, r.capped ? WreckMain::kSlowSpeed : top);
  }
}

TEST_F(CargoMissionTest, DeliveriesCountOneByOneAndTheLastArmsThePadWhileAnotherStillHangs) {
  runAs(Config::typeDockerBoat, 0.0f, 1.0f);
  DockerBoat& boat = mission<DockerBoat>(3);
  // Spans x -110 to -90, y 0 to 4 and z -10 to 10. A load at a height of 1 m is inside; lifted to
  // 30 m it has left.
  zone<DockerBend>({-100.0f, 2.0f, 0.0f}, {20.0f, 4.0f, 20.0f});
  start();

  put(0, {-100.0f, 1.0f, 5.0f});
  EXPECT_EQ(Config::currentScore2, 1.0f);
  // Twice into the zone counts once.
  put(0, {-100.0f, 30.0f, 5.0f});
  // A real second entry, which is turned away because the load is already marked as delivered.
  put(0, {-100.0f, 1.0f, 5.0f});
  EXPECT_EQ(Config::currentScore2, 1.0f);
  // Two let down together count one by one.
  loads_[1]->transform().setPosition({-105.0f, 1.0f, -5.0f});
  // Load 2 hangs on the magnet while load 1 is already placed, so both enter in the same physics
  // step. Both must be counted, and the finish must still let go of the one that hangs.
  magnet_->AttachObject(loads_[2]);
  put(2, {-95.0f, 1.0f, -5.0f});
  EXPECT_EQ(Config::currentScore2, 3.0f);
  EXPECT_TRUE(boat.isFinnished);
  EXPECT_TRUE(blinker_->on);
  EXPECT_FALSE(magnet_->holding()) << "the delivery let go of the load";
  // After the task is done a delivery counts nothing.
  Config::currentScore2 = 2.0f;
  // The delivered mark is taken off, so that it cannot be the reason why nothing is counted. What
  // is left to stop the count is the finished task.
  loads_[1]->isInTrash = false;
  put(1, {-100.0f, 30.0f, 0.0f});
  put(1, {-100.0f, 1.0f, 0.0f});
  EXPECT_TRUE(loads_[1]->isInTrash) << "the zone still marks it";
  EXPECT_EQ(Config::currentScore2, 2.0f);
}

TEST_F(CargoMissionTest, TheBoatHintsAndTheProgressLine) {
  runAs(Config::typeDockerBoat, 0.0f, 1.0f);
  DockerBoat& boat = mission<DockerBoat>(2);
  qm::GameObject& beacon = world_->createObject("Beacon");
  qm::GameObject& platform = world_->createObject("Platform");
  platform.transform().setPosition({-50.0f, 3.0f, 0.0f});
  qm::GameObject& grab = world_->createObject("HintGrab");
  qm::GameObject& drop = world_->createObject("HintDrop");
  boat.beacon = &beacon;
  boat.pos2 = &platform;
  boat.slowModeGrab = &grab;
  boat.slowModeDrop = &drop;
  start();
  EXPECT_EQ(text_->objective, FPLocalization::Instance->GetTS("msg_go_boat"));

  // Zone 0 is the pickup. Entering it swaps the two hint objects, writes the first unloading hint
  // and starts the progress line that is checked below.
  boat.EnterSlowMode(0);
  EXPECT_FALSE(grab.activeSelf());
  EXPECT_TRUE(drop.activeSelf());
  EXPECT_EQ(text_->instructions.back(), FPLocalization::Instance->GetAS("level_help_message_unload_boat", 1));
  // The line is written by a repeating call, so it needs a moment to appear. After the score
  // changes, a full second gives the next repeat time to show it.
  seconds(0.1f);
  EXPECT_EQ(beacon.transform().position().x, -50.0f) << "the beacon goes to the platform";
  // The total comes from the number of loads under the mission, two here.
  EXPECT_EQ(text_->objective, FPLocalization::Instance->GetTS("msg_containers_unloaded") + " : 0 / 2");
  Config::currentScore2 = 1.0f;
  seconds(1.0f);
  EXPECT_EQ(text_->objective, FPLocalization::Instance->GetTS("msg_containers_unloaded") + " : 1 / 2");
  boat.EnterSlowMode(1);
  EXPECT_FALSE(drop.activeSelf());
  EXPECT_EQ(text_->instructions.back(), FPLocalization::Instance->GetAS("level_help_message_unload_boat", 2));
}

TEST_F(CargoMissionTest, TheStarRulesOfBothKinds) {
  struct Row {
    const char* what;
    int type;
    float picked;   // star pickups taken
    float flipped;  // objects turned over
    int stars;
  };
  // The catalogue's thresholds: the wreck star3 2, star2 1; the boat star3 0, star2 1.
  const Row rows[] = {
      {"wreck, no pickup", Config::typeWreck, 0.0f, 0.0f, 1},
      {"wreck, one pickup", Config::typeWreck, 1.0f, 0.0f, 2},
      {"wreck, both pickups", Config::typeWreck, 2.0f, 0.0f, 3},
      {"boat, nothing turned over and no pickup", Config::typeDockerBoat, 0.0f, 0.0f, 3},
      {"boat, one turned over, one pickup", Config::typeDockerBoat, 1.0f, 1.0f, 2},
      {"boat, one turned over, no pickup", Config::typeDockerBoat, 0.0f, 1.0f, 1},
      {"boat, two turned over, one pickup", Config::typeDockerBoat, 1.0f, 2.0f, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row gets a fresh world by running the fixture's own pair by hand. The order fits the
    // framework: its SetUp came before the loop, and its TearDown clears the last row's world.
    TearDown();
    SetUp();
    const bool wreck = r.type == Config::typeWreck;
    runAs(r.type, wreck ? 2.0f : 0.0f, 1.0f);
    // The cast gives both branches a common type; the two controllers are unrelated to each other
    // except through CargoMission.
    CargoMission* c = wreck ? static_cast<CargoMission*>(&mission<WreckMain>(1)) : &mission<DockerBoat>(1);
    start();
    // Pickups go through the controller's own method, as in play, while the turned-over count is
    // written straight to the score it is read from.
    for (int i = 0; i < static_cast<int>(r.picked); ++i) c->getStar();
    Config::currentScore3 = r.flipped;
    c->MissionOK();
    EXPECT_EQ(Config::winNbStar, r.stars);
    // The score text shows the pickups for both kinds, not the turned-over objects.
    EXPECT_EQ(Config::winScore, std::to_string(static_cast<int>(r.picked)));
  }
}

TEST_F(CargoMissionTest, TheWreckPutsTheHelicopterAtItsPlaceAfterTheWin) {
  runAs(Config::typeWreck, 2.0f, 1.0f);
  WreckMain& wreck = mission<WreckMain>(1);
  qm::GameObject& place = world_->createObject("ForcePosHeli");
  place.transform().setPositionAndRotation({12.0f, 3.0f, -4.0f}, qm::Quat::euler(0.0f, 90.0f, 0.0f));
  wreck.ForcePosHeli = &place;
  start();
  // The winning call copies the place's position and rotation into the configuration, where they
  // outlast the mission.
  wreck.MissionOK();
  EXPECT_EQ(Config::ForcePositionCopter, qm::Vec3(12.0f, 3.0f, -4.0f));
  EXPECT_NEAR(Config::ForceRotationCopter.eulerAngles().y, 90.0f, 0.01f);
}

TEST_F(CargoMissionTest, TheFirstThingInTheWaterLosesTheBoatOnceWithTheReason) {
  runAs(Config::typeDockerBoat, 0.0f, 1.0f);
  DockerBoat& boat = mission<DockerBoat>(2);
  qm::GameObject& sea = world_->createObject("Sea");
  // The water reaches from y -55 to -45, far below the loads at height 0, so nothing is in it
  // until a test puts it there.
  sea.transform().setPosition({0.0f, -50.0f, 0.0f});
  auto& water = sea.addComponent<qm::BoxCollider>();
  water.setSize({200.0f, 10.0f, 200.0f});
  water.setTrigger(true);
  sea.addComponent<loseWater>().mission = &boat.gameObject();
  start();
  // Starts the progress line, so that the last check has a running call to see stopped.
  boat.EnterSlowMode(0);

  put(0, {0.0f, -50.0f, 0.0f});
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_TRUE(boat.isFinnished);
  EXPECT_TRUE(writer_->hasFailedExplication);
  EXPECT_EQ(writer_->failedExplication, FPLocalization::Instance->GetAS("level_help_message_unload_boat", 3));
  // The second load sinks after the mission is already finished, so the loss must not be reported
  // again.
  put(1, {20.0f, -50.0f, 0.0f});
  EXPECT_EQ(flow_->count("LostMission"), 1) << "later entries do nothing";
  // On the lost screen the progress line stops.
  Config::Step = Config::stepFinFailed;
  // One frame for the controller to notice the new step and cancel its repeating call.
  steps(1);
  EXPECT_FALSE(boat.isInvoking("writeFire"));
}

}  // namespace
