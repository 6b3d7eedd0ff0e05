// The traffic's rules without physics: how a car follows its lanes and junctions, which waypoints a probe box
// accepts and picks, what the spawn blocker and the front sensor do with what enters and leaves them, and the fader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Layers.h"
#include "game/vehicles/AIChecker.h"
#include "game/vehicles/AIChecks.h"
#include "game/vehicles/CarAIControlLighto.h"
#include "game/vehicles/CarControllerLighto.h"
#include "game/vehicles/InstDestroyTraffic.h"
#include "game/vehicles/LigtoFastTraffic.h"
#include "game/vehicles/TrafficCar.h"
#include "game/vehicles/Waypoint.h"
#include "game/vehicles/Waypoints_Holder.h"
#include "game/vehicles/checkerBox.h"
#include "game/vehicles/giveWay.h"
#include "game/vehicles/shaderAlpha.h"
#include "game/vehicles/wayDiabler.h"

namespace {

class TrafficLogicTest : public testing::Test {
 protected:
  void SetUp() override { qm::Random::seed(3); }

  // A lane numbered `holderId` with one waypoint (and a 1 m trigger sphere) at each position, in order.
  Waypoints_Holder& lane(int holderId, const std::vector<qm::Vec3>& points) {
    qm::GameObject& o = world.createObject("w" + std::to_string(holderId));
    auto& h = o.addComponent<Waypoints_Holder>();
    for (std::size_t k = 0; k < points.size(); ++k) {
      qm::GameObject& p = world.createObject(o.name() + "w" + std::to_string(k + 1));
      p.transform().setParent(&o.transform());
      p.transform().setPosition(points[k]);
      p.addComponent<qm::SphereCollider>();
      auto& w = p.addComponent<Waypoint>();
      w.holderId = holderId;
      w.id = static_cast<int>(k) + 1;
      h.waypoints.emplace_back(&w);
    }
    return h;
  }
  static std::vector<qm::Vec3> straight(int n, float x = 0.0f) {
    std::vector<qm::Vec3> p;
    for (int k = 0; k < n; ++k) p.push_back({x, 0.0f, 20.0f * static_cast<float>(k)});
    return p;
  }
  // A follower with its driver and controller, on lane `h` at waypoint `index` (0-based), not started.
  TrafficCar& car(Waypoints_Holder& h, int index) {
    qm::GameObject& o = world.createObject("Car");
    o.addComponent<CarControllerLighto>();
    o.addComponent<CarAIControlLighto>();
    auto& t = o.addComponent<TrafficCar>();
    t.aiControl = o.getComponent<CarAIControlLighto>();
    t.carLighto = o.getComponent<CarControllerLighto>();
    t.wayHolder = &h;
    t.CurrentWayPoint = index;
    t.wayPoint = h.at(index);
    return t;
  }
  static std::pair<int, int> where(const TrafficCar& t) { return {t.wayPoint->holderId, t.wayPoint->id}; }

  qm::World world;
};

TEST_F(TrafficLogicTest, FollowerGoesAlongLanesAndBranchesToTheWaypointAfterTheTarget) {
  Waypoints_Holder& a = lane(1, straight(5));
  Waypoints_Holder& b = lane(2, straight(5, 30.0f));
  a.at(2)->Turns.emplace_back(b.at(1));  // w1w3 branches to w2w2
  b.at(2)->Turns.emplace_back(a.at(0));  // the waypoint a branch lands on is a junction too
  TrafficCar& t = car(a, 0);
  const std::vector<std::pair<int, int>> expected = {
      {1, 2},          // along the lane
      {1, 3},          // the junction itself is reached along the lane
      {2, 3},          // the branch target is w2w2: the car drives on to the waypoint after it
      {2, 4},          // after a branch the next change goes along the lane, though w2w3 is a junction
      {2, 5}, {2, 1},  // the lane's last waypoint is followed by its first
  };
  for (const auto& e : expected) {
    t.nextWaypoint();
    EXPECT_EQ(where(t), e);
    EXPECT_EQ(t.aiControl->target.get(), &t.wayPoint->gameObject());
  }
  EXPECT_EQ(t.wayHolder.get(), &b);
  EXPECT_EQ(t.CurrentWayPoint, 0);
}

TEST_F(TrafficLogicTest, FixedRouteChoosesTheBranchesInOrder) {
  struct Row {
    std::vector<int> path;
    bool loop;
    std::vector<int> lanes;  // lane taken at each successive junction (0: not checked, random)
    bool knowPathAfter;
  };
  const std::vector<Row> rows = {
      {{2, 0, 1}, false, {4, 2, 3, 0, 0}, false},  // three junctions by the route, then random
      {{1, 2}, true, {3, 4, 3, 4, 3}, true},       // a looped route repeats
      {{7}, true, {2, 2}, true},                   // an index past the branches takes the first
  };
  for (const Row& r : rows) {
    Waypoints_Holder& from = lane(1, straight(3));
    std::vector<Waypoints_Holder*> to = {&lane(2, straight(3, 10)), &lane(3, straight(3, 20)),
                                         &lane(4, straight(3, 30))};
    Waypoint* junction = from.at(1);
    for (Waypoints_Holder* h : to) junction->Turns.emplace_back(h->at(0));
    TrafficCar& t = car(from, 1);
    t.KnowPath = true;
    t.path = r.path;
    t.loopPath = r.loop;
    for (std::size_t i = 0; i < r.lanes.size(); ++i) {
      t.wayHolder = &from;
      t.wayPoint = junction;
      t.TurnPointNow = false;
      t.nextWaypoint();
      if (r.lanes[i] != 0) {
        EXPECT_EQ(t.wayPoint->holderId, r.lanes[i]) << "junction " << i;
      }
      EXPECT_EQ(t.wayPoint->id, 2) << "junction " << i;
    }
    EXPECT_EQ(t.KnowPath, r.knowPathAfter);
  }
}

TEST_F(TrafficLogicTest, WaypointSpeedLimitSetsTheTopSpeedAndBrakingHoldsTheCar) {
  struct Row {
    bool changeMaxSpeed;
    float percent;
    float expectedTop;
  };
  for (const Row& r : {Row{true, 50.0f, 30.0f}, Row{true, 100.0f, 60.0f}, Row{false, 50.0f, 60.0f}}) {
    Waypoints_Holder& h = lane(1, straight(3));
    h.at(1)->percentspeed = r.percent;
    TrafficCar& t = car(h, 0);
    t.carLighto->maxSpeed = 60.0f;
    t.maxSpeed = 60.0f;
    t.changeMaxSpeed = r.changeMaxSpeed;
    t.nextWaypoint();
    EXPECT_FLOAT_EQ(t.carLighto->maxSpeed, r.expectedTop);
  }
  Waypoints_Holder& h = lane(2, straight(3));
  TrafficCar& t = car(h, 0);
  t.goBrake(false);
  EXPECT_FALSE(t.aiControl->driving);
  EXPECT_FLOAT_EQ(t.aiControl->brakeSensitivity, 5000.0f);
  t.nextWaypoint();  // passing a waypoint while held
  EXPECT_FALSE(t.aiControl->driving);
  t.goBrake(true);
  EXPECT_TRUE(t.aiControl->driving);
  EXPECT_FLOAT_EQ(t.aiControl->brakeSensitivity, 2.0f);
}

TEST_F(TrafficLogicTest, CheckpointLaneChainsTheGroupsOfItsWaypoints) {
  struct Row {
    const char* what;
    bool checksMod, circleChecks;
    std::vector<int> withChecks;    // 0-based waypoints that carry a checkpoint group
    std::vector<int> expectedNext;  // per entry of withChecks: the waypoint whose group follows (-1: none)
  };
  const Row rows[] = {
      {"an open chain ends at the last group", true, false, {0, 1, 2, 3}, {1, 2, 3, -1}},
      {"a closed chain leads back to the first", true, true, {0, 1, 2, 3}, {1, 2, 3, 0}},
      {"a lane that is no chain links nothing", false, true, {0, 1, 2, 3}, {-1, -1, -1, -1}},
      // A waypoint without a group breaks the chain there: the one before it has no next.
      {"a gap in the groups", true, true, {0, 2, 3}, {-1, 3, 0}},
  };
  int holderId = 1;
  for (const Row& r : rows) {
    // Built inactive so that the lane's creation sees its settings and its waypoints' groups.
    qm::GameObject& o = world.createObject("Chain");
    o.setActive(false);
    std::vector<AIChecks*> groups(4, nullptr);
    for (int k = 0; k < 4; ++k) {
      qm::GameObject& p = world.createObject("Point");
      p.transform().setParent(&o.transform());
      p.transform().setPosition({0.0f, 0.0f, 30.0f * static_cast<float>(k)});
      auto& w = p.addComponent<Waypoint>();
      w.holderId = holderId;
      w.id = k + 1;
      if (std::find(r.withChecks.begin(), r.withChecks.end(), k) != r.withChecks.end())
        groups[static_cast<std::size_t>(k)] = &p.addComponent<AIChecks>();
    }
    auto& h = o.addComponent<Waypoints_Holder>();
    h.checksMod = r.checksMod;
    h.circleChecks = r.circleChecks;
    o.setActive(true);
    ASSERT_EQ(h.count(), 4) << r.what;
    for (std::size_t i = 0; i < r.withChecks.size(); ++i) {
      const AIChecks* g = groups[static_cast<std::size_t>(r.withChecks[i])];
      const int want = r.expectedNext[i];
      const AIChecks* expected = want < 0 ? nullptr : groups[static_cast<std::size_t>(want)];
      EXPECT_EQ(g->nextId.get(), expected) << r.what << ": waypoint " << r.withChecks[i];
    }
    ++holderId;
  }
}

TEST_F(TrafficLogicTest, ProbeBoxTakesWaypointsLeadingTowardsItsCentre) {
  // The lane runs north along x = 0, waypoints every 20 m from z = 0; the centre lies north or south of it.
  struct Row {
    const char* what;
    float centerZ;
    int waypoint;  // 0-based
    bool outside, junction, taken;
    bool accepted;
  };
  const Row rows[] = {
      {"lane leads towards the centre", 500.0f, 1, false, false, false, true},
      {"lane leads away from it", -500.0f, 1, false, false, false, false},
      {"away, but any direction is allowed", -500.0f, 1, true, false, false, true},
      {"a junction is never a spawn point", 500.0f, 1, false, true, false, false},
      {"already collected by a box", 500.0f, 1, false, false, true, false},
      // Near the lane's end the test looks at the lane's first waypoint (z = 0), here farther from the centre.
      {"the last but one looks at the first", 500.0f, 3, false, false, false, false},
  };
  for (const Row& r : rows) {
    Waypoints_Holder& h = lane(1, straight(5));
    qm::GameObject& center = world.createObject("Center");
    center.transform().setPosition({0.0f, 0.0f, r.centerZ});
    auto& box = world.createObject("Box").addComponent<checkerBox>();
    box.Center = &center;
    box.canSpawnMoveOutside = r.outside;
    Waypoint* w = h.at(r.waypoint);
    if (r.junction) w->Turns.emplace_back(h.at(0));
    w->useByChecker = r.taken;
    box.onTriggerEnter(*w->gameObject().getComponent<qm::Collider>());
    EXPECT_EQ(box.count, r.accepted ? 1 : 0) << r.what;
    EXPECT_EQ(box.goChecking, r.accepted) << r.what;
    EXPECT_TRUE(w->useByChecker || !r.accepted) << r.what;
  }
}

TEST_F(TrafficLogicTest, ProbeBoxPicksOnlyAFreeWaypointAndReleasesThemAll) {
  Waypoints_Holder& h = lane(3, straight(6));
  auto& box = world.createObject("Box").addComponent<checkerBox>();
  box.canSpawnMoveOutside = true;
  for (int k : {1, 2}) box.offer(*h.at(k));
  h.at(1)->disabledForSpawn = true;  // a car stands on w3w2
  for (int frame = 0; frame < 40 && box.goChecking; ++frame) world.frame(0.02f);
  ASSERT_TRUE(box.SpawnPoint);
  EXPECT_EQ(box.SpawnPoint.get(), h.at(2));
  EXPECT_EQ(box.nWay, 3);
  EXPECT_EQ(box.nholder, 3);
  box.DeleteOldPoints();
  EXPECT_FALSE(box.SpawnPoint);
  EXPECT_EQ(box.count, 0);
  EXPECT_FALSE(h.at(1)->useByChecker);
  EXPECT_FALSE(h.at(2)->useByChecker);
}

TEST_F(TrafficLogicTest, SpawnBlockerMarksWhatIsInsideAndReleasesIt) {
  Waypoints_Holder& h = lane(1, straight(3));
  qm::GameObject& carObject = world.createObject("Car");
  qm::GameObject& blockerObject = world.createObject("Blocker");
  blockerObject.transform().setParent(&carObject.transform());
  blockerObject.addComponent<qm::SphereCollider>();
  auto& blocker = blockerObject.addComponent<wayDiabler>();
  auto collider = [&](int k) -> qm::Collider& { return *h.at(k)->gameObject().getComponent<qm::Collider>(); };
  blocker.onTriggerEnter(collider(0));
  blocker.onTriggerEnter(collider(1));
  EXPECT_TRUE(h.at(0)->disabledForSpawn);
  blocker.onTriggerExit(collider(0));
  EXPECT_FALSE(h.at(0)->disabledForSpawn);
  h.at(2)->disabledForSpawn = true;    // another car's
  blocker.onTriggerExit(collider(2));  // never entered this one
  EXPECT_TRUE(h.at(2)->disabledForSpawn);
  const qm::Ref<qm::GameObject> car = &carObject, blockerLeft = &blockerObject;
  blocker.EnablingWaypointsOnSpawn();
  EXPECT_FALSE(h.at(1)->disabledForSpawn);
  EXPECT_EQ(blockerObject.transform().parent(), nullptr);
  world.frame(0.02f);
  EXPECT_TRUE(car);
  EXPECT_FALSE(blockerLeft);
}

TEST_F(TrafficLogicTest, FrontSensorHoldsTheCarUntilTheLastObjectLeaves) {
  Waypoints_Holder& h = lane(1, straight(3));
  TrafficCar& t = car(h, 0);
  qm::GameObject& sensorObject = world.createObject("Sensor");
  sensorObject.transform().setParent(&t.transform());
  auto& sensor = sensorObject.addComponent<AIChecker>();
  sensor.trafficCar = &t;
  t.goBrake(true);
  auto thing = [&](const char* name, int layer) -> qm::Collider& {
    qm::GameObject& o = world.createObject(name);
    o.setLayer(layer);
    return o.addComponent<qm::SphereCollider>();
  };
  qm::Collider& other = thing("OtherCar", layer::kVehicles);
  qm::Collider& heli = thing("Player", layer::kPlayer);
  qm::Collider& stranger = thing("Stranger", layer::kVehicles);
  sensor.onTriggerEnter(other);
  EXPECT_FALSE(t.aiControl->driving);
  sensor.onTriggerEnter(heli);
  sensor.onTriggerExit(stranger);  // never entered: changes nothing
  sensor.onTriggerExit(other);
  EXPECT_FALSE(t.aiControl->driving) << "the helicopter is still in front";
  sensor.onTriggerExit(heli);
  EXPECT_TRUE(t.aiControl->driving);
  EXPECT_EQ(sensor.count, 0);
}

TEST_F(TrafficLogicTest, OfTwoCarsThatSeeEachOtherTheOlderDrivesOn) {
  Waypoints_Holder& h = lane(1, straight(3));
  auto withSensor = [&](const char* name) -> std::pair<TrafficCar*, AIChecker*> {
    TrafficCar& t = car(h, 0);
    t.gameObject().setName(name);
    qm::GameObject& body = world.createObject("BodyCollider");
    body.transform().setParent(&t.transform());
    body.setLayer(layer::kVehicles);
    body.addComponent<qm::SphereCollider>();
    qm::GameObject& sensorObject = world.createObject("Sensor");
    sensorObject.transform().setParent(&t.transform());
    auto& sensor = sensorObject.addComponent<AIChecker>();
    sensor.trafficCar = &t;
    t.goBrake(true);
    return {&t, &sensor};
  };
  auto [older, olderSensor] = withSensor("Older");
  auto [newer, newerSensor] = withSensor("Newer");
  auto bodyOf = [](TrafficCar* t) -> qm::Collider& {
    return *t->transform().find("BodyCollider")->gameObject().getComponent<qm::Collider>();
  };
  olderSensor->onTriggerEnter(bodyOf(newer));  // the newer car is in front of the older one...
  EXPECT_FALSE(older->aiControl->driving);
  newerSensor->onTriggerEnter(bodyOf(older));  // ...and the older one in front of the newer one: a lock
  world.frame(0.02f);
  EXPECT_TRUE(older->aiControl->driving) << "the older car goes first";
  EXPECT_FALSE(newer->aiControl->driving);
  newerSensor->onTriggerExit(bodyOf(older));  // it has gone through
  EXPECT_TRUE(newer->aiControl->driving);
}

TEST_F(TrafficLogicTest, FaderEndsAtOnceWhenNotSeenAndSetsEveryMaterial) {
  qm::GameObject& o = world.createObject("Car");
  auto& r1 = o.addComponent<qm::MeshRenderer>();
  qm::GameObject& part = world.createObject("Wheel");
  part.transform().setParent(&o.transform());
  auto& r2 = part.addComponent<qm::MeshRenderer>();
  auto& fader = o.addComponent<shaderAlpha>();
  ASSERT_EQ(fader.renderObjs.size(), 2u);
  fader.SetAlpha(true);
  world.frame(0.02f);  // no camera saw it
  EXPECT_TRUE(fader.hided);
  EXPECT_FALSE(fader.canChange);
  EXPECT_FLOAT_EQ(r1.material().color.a, 0.0f);
  EXPECT_FLOAT_EQ(r2.material().color.a, 0.0f);
  fader.SetAlpha(false);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(fader.Alpha_, 1.0f);
  EXPECT_FLOAT_EQ(r2.material().color.a, 1.0f);
}

TEST_F(TrafficLogicTest, PlacedCarIsRemovedFarFromItsReferencePoint) {
  // hideDistance 100; the camera follows the helicopter ("parent"), 20 m up.
  struct Row {
    const char* what;
    qm::Vec3 car;     // m
    bool trafficOff;  // a mission has switched the traffic off
    bool placed;      // fullInst
    bool removed;     // after one frame
    bool secondRef;   // after 1.1 s: measured against the parent at 67 m
  };
  const Row rows[] = {
      {"just inside the distance", {0, 0, 95}, false, true, false, false},
      {"1.1 x the distance: no camera sees it, so no fade", {0, 0, 110}, false, true, true, false},
      {"not yet placed: never removed by distance", {0, 0, 500}, false, false, false, false},
      {"the traffic is switched off", {0, 0, 10}, true, false, true, false},
      {"near the camera's parent", {0, 0, 60}, false, true, false, true},
  };
  for (const Row& r : rows) {
    LigtoFastTraffic::desibleSpawn = false;
    auto& manager = world.createObject("Traffic").addComponent<LigtoFastTraffic>();
    qm::GameObject& heli = world.createObject("Heli");
    qm::GameObject& cam = world.createObject("Camera");
    cam.transform().setParent(&heli.transform());
    cam.transform().setLocalPosition({0, 20, 0});
    Waypoints_Holder& h = lane(1, straight(2));
    qm::GameObject& carObject = world.createObject("Car");
    carObject.setActive(false);
    carObject.transform().setPosition(r.car);
    carObject.addComponent<shaderAlpha>();
    qm::GameObject& blockerObject = world.createObject("Blocker");
    blockerObject.transform().setParent(&carObject.transform());
    blockerObject.addComponent<qm::SphereCollider>();
    blockerObject.addComponent<wayDiabler>().onTriggerEnter(*h.at(0)->gameObject().getComponent<qm::Collider>());
    auto& placement = carObject.addComponent<InstDestroyTraffic>();
    carObject.setActive(true);
    placement.trafficManager = &manager;
    placement.playerCamera = &cam;
    placement.hideDistance = 100.0f;
    placement.fullInst = r.placed;
    placement.canRepiat = true;
    placement.secondCheckPoint = &heli;
    manager.countCars = 1;
    LigtoFastTraffic::desibleSpawn = r.trafficOff;
    const qm::Ref<qm::GameObject> car = &carObject;
    for (int i = 0; i < 3; ++i) world.frame(0.02f);  // the fade is asked for, ends at once unseen, the car goes
    EXPECT_EQ(!car, r.removed) << r.what;
    EXPECT_EQ(manager.countCars, r.removed ? 0 : 1) << r.what;
    EXPECT_EQ(h.at(0)->disabledForSpawn, !r.removed) << r.what << ": the blocker is released with the car";
    if (!car) continue;
    for (int i = 0; i < 55; ++i) world.frame(0.02f);
    EXPECT_EQ(placement.playerCamera.get() == &heli, r.secondRef) << r.what;
    EXPECT_FLOAT_EQ(placement.hideDistance, r.secondRef ? 67.0f : 100.0f) << r.what;
  }
  LigtoFastTraffic::desibleSpawn = false;
}

TEST_F(TrafficLogicTest, GivingWayPullsTheCarOverToTheRightAndStopsIt) {
  Waypoints_Holder& h = lane(1, straight(3));
  TrafficCar& t = car(h, 0);
  t.transform().setPositionAndRotation({10, 0, 10}, qm::Quat::euler(0, 90, 0));  // facing +x: its right is -z
  auto& placement = t.gameObject().addComponent<InstDestroyTraffic>();
  qm::GameObject& point = world.createObject("GiveWay");
  point.transform().setParent(&t.transform(), false);
  point.addComponent<qm::SphereCollider>();
  auto& give = point.addComponent<giveWay>();
  give.trafficControl = &t;
  give.aiControl = t.aiControl;
  qm::GameObject& bumper = world.createObject("Bumper");
  give.onTriggerEnter(bumper.addComponent<qm::SphereCollider>());
  const qm::Vec3 p = point.transform().position();
  EXPECT_NEAR(p.x, 10.0f, 1e-3f);
  EXPECT_NEAR(p.z, 2.0f, 1e-3f);
  EXPECT_EQ(point.transform().parent(), nullptr);
  EXPECT_FALSE(t.enabled());
  EXPECT_EQ(t.aiControl->target.get(), &point);
  EXPECT_TRUE(t.aiControl->stopWhenTargetReached);
  world.frame(0.02f);
  EXPECT_EQ(point.getComponent<giveWay>(), nullptr) << "it works once";
  const qm::Ref<qm::GameObject> left = &point;
  placement.removeCar();
  world.frame(0.02f);
  EXPECT_FALSE(left) << "the point goes with the car";
}

}  // namespace
