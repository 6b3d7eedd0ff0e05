// Small mission triggers: the water volume that fails a cargo mission once, a traffic car put on a mission route,
// and the developer jump panel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/Partners.h"
#include "game/missions/DebugMission.h"
#include "game/missions/MissionPartners.h"
#include "game/missions/SetMissionWay.h"
#include "game/missions/loseWater.h"

namespace {

class CargoStandIn : public qm::Behaviour, public WaterLossMission {
 public:
  int failed = 0;
  void missionFAILED() override { ++failed; }
};

class TrafficStandIn : public qm::Behaviour, public TrafficRoutes {
 public:
  std::vector<qm::GameObject*> routes;
  int wayholderCount() const override { return static_cast<int>(routes.size()); }
  // Counts from 0 and answers null outside the list, so with three routes index 2 is the last one
  // that gives an object.
  qm::GameObject* wayholder(int i) const override {
    return i >= 0 && i < wayholderCount() ? routes[static_cast<std::size_t>(i)] : nullptr;
  }
};

class CarStandIn : public qm::Behaviour, public RouteFollower {
 public:
  // Null and -1 are what the rejected rows expect, so a car that is never handed a route passes
  // them, while route 0 or waypoint 0 would show up as a difference.
  qm::GameObject* route = nullptr;
  int waypoint = -1;
  void followRoute(qm::GameObject* r, int w) override { route = r, waypoint = w; }
};

class StartPointStandIn : public qm::Behaviour, public MissionStartPoint {
 public:
  qm::Ref<qm::GameObject> respawn;
  qm::GameObject* respawnPose() const override { return respawn.get(); }
};

class TriggersTest : public testing::Test {
 protected:
  void SetUp() override {
    // Config and the preferences are global and outlive a test's world, so both are put back
    // before each test; otherwise the panel's number or a stored key could leak into the next one.
    Config::resetToDefaults();
    qm::installPrefs(qm::SettingsStore());
  }
  qm::World world;
};

TEST_F(TriggersTest, WaterFailsTheCargoMissionOnceForTheFirstBody) {
  auto& cargo = world.createObject("Mission").addComponent<CargoStandIn>();
  auto& water = world.createObject("Sea").addComponent<loseWater>();
  water.mission = &cargo.gameObject();
  auto collider = [&](const char* name, bool body) -> qm::Collider& {
    qm::GameObject& o = world.createObject(name);
    if (body) o.addComponent<qm::Body>();
    return o.addComponent<qm::BoxCollider>();
  };
  water.onTriggerEnter(collider("Buoy", false));  // a volume with no body is not something falling in
  EXPECT_EQ(cargo.failed, 0);
  EXPECT_FALSE(water.losed);
  water.onTriggerEnter(collider("Container", true));
  // The second body arrives when losed is already set, so the count has to stay at 1.
  water.onTriggerEnter(collider("SecondContainer", true));
  EXPECT_EQ(cargo.failed, 1);
  EXPECT_TRUE(water.losed);
}

TEST_F(TriggersTest, MissionRouteCountsFromOne) {
  struct Row {
    int wayhold, way;
    int route;  // index of the route given, -1: none
    int waypoint;
  };
  // Numbers from 1 become indices from 0: wayhold 3 and way 5 must arrive as route 2 and waypoint
  // 4.
  const Row rows[] = {
      {1, 1, 0, 0},    // the first route from its first waypoint
      {3, 5, 2, 4},    // third route, fifth waypoint
      {4, 1, -1, -1},  // past the last route: nothing
      {0, 1, -1, -1},  // route numbers start at 1
      {2, 0, -1, -1},  // so do waypoints
  };
  auto& traffic = world.createObject("LightoFastTraffisys").addComponent<TrafficStandIn>();
  for (const char* name : {"RouteA", "RouteB", "RouteC"}) traffic.routes.push_back(&world.createObject(name));
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.wayhold << "/" << r.way);
    qm::GameObject& o = world.createObject("Car");
    // Kept inactive until both components are added and the numbers set, so the car does not wake
    // with default values.
    o.setActive(false);
    auto& car = o.addComponent<CarStandIn>();
    auto& way = o.addComponent<SetMissionWay>();
    way.wayhold = r.wayhold;
    way.way = r.way;
    o.setActive(true);
    world.frame(0.02f);
    EXPECT_EQ(car.route, r.route < 0 ? nullptr : traffic.routes[static_cast<std::size_t>(r.route)]);
    EXPECT_EQ(car.waypoint, r.waypoint);
  }
}

TEST_F(TriggersTest, JumpPanelGoesToTheChosenStartPointOnly) {
  qm::GameObject& player = world.createObject("Player");
  player.transform().setPosition({1, 2, 3});
  qm::GameObject& missions = world.createObject("Missions");
  std::vector<qm::GameObject*> respawns;
  for (int i = 0; i < 2; ++i) {
    qm::GameObject& point = world.createObject("Start" + std::to_string(i + 1));
    point.transform().setParent(&missions.transform());
    qm::GameObject& pose = world.createObject("ReSpawn");
    // The poses differ in place and heading (x 100 at 90 degrees, x 200 at 180), so landing on the
    // wrong one fails both checks.
    pose.transform().setPositionAndRotation({100.0f * (i + 1), 50, 0}, qm::Quat::euler(0, 90.0f * (i + 1), 0));
    point.addComponent<StartPointStandIn>().respawn = &pose;
    respawns.push_back(&pose);
  }
  auto& panel = world.createObject("Debug").addComponent<DebugMission>();
  world.frame(0.02f);
  ASSERT_EQ(panel.allLevelPositions.size(), 2u);

  panel.previous();  // 0: not a start point
  EXPECT_FLOAT_EQ(Config::debugint, 0.0f);
  panel.go();
  EXPECT_EQ(player.transform().position(), qm::Vec3(1, 2, 3));
  panel.next();
  panel.next();
  // Each press moves the number by 0.1: from 0, two presses give 0.2, which selects the second
  // start point, respawns[1].
  EXPECT_FLOAT_EQ(Config::debugint, 0.2f);
  panel.go();
  EXPECT_EQ(player.transform().position(), respawns[1]->transform().position());
  EXPECT_LT(qm::Quat::angle(player.transform().rotation(), respawns[1]->transform().rotation()), 0.01f);
  EXPECT_FLOAT_EQ(Config::refreshObjectQualityTime, 999.0f);
  panel.next();  // 3: past the last
  panel.go();
  // Still the second pose: a number with no start point behind it leaves the player where the last
  // jump put it.
  EXPECT_EQ(player.transform().position(), respawns[1]->transform().position());

  qm::prefs().setInt("stars", 40);
  panel.resetSettings();
  EXPECT_FALSE(qm::prefs().hasKey("stars"));
}

}  // namespace
QM_COMPONENT(CargoStandIn, qm::Behaviour) {}
QM_COMPONENT(TrafficStandIn, qm::Behaviour) {}
QM_COMPONENT(CarStandIn, qm::Behaviour) {}
QM_COMPONENT(StartPointStandIn, qm::Behaviour) {}
