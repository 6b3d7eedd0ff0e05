// The traffic of the first map with its real lanes, cars and helicopter: cars appear around the camera, one per
// probe box and cycle, never inside another car or the helicopter, go away far from the camera, follow their lanes
// through junctions, queue behind a stopped car, and all leave when a mission switches the traffic off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/flight/FlightWorld.h"
#include "game/flight/HelicopterController.h"
#include "game/vehicles/CarAIControlLighto.h"
#include "game/vehicles/CarControllerLighto.h"
#include "game/vehicles/InstDestroyTraffic.h"
#include "game/vehicles/LigtoFastTraffic.h"
#include "game/vehicles/SetTrafic.h"
#include "game/vehicles/TrafficCar.h"
#include "game/vehicles/Waypoint.h"
#include "game/vehicles/Waypoints_Holder.h"

namespace {

// The camera starts 30 m above and 20 m behind this point, at (60, 87.5, -140), so the probes move
// around the place where the helicopter stands.
constexpr qm::Vec3 kMainPad{60.0f, 57.5f, -120.0f};

// SetUp puts a camera and the first map into the flight world and keeps the map's traffic manager.
// A test then either lets the probe cycles create cars or calls noProbeSpawns() and places its own
// with carOn(). Both ways use the same manager, so its counter and waypoint marks cover both kinds
// of car.
class TrafficWorldTest : public flighttest::FlightWorld {
 protected:
  void SetUp() override {
    FlightWorld::SetUp();
    camera_ = world_->find("Main Camera");
    camera_->transform().setPosition(kMainPad + qm::Vec3{0.0f, 30.0f, -20.0f});
    std::string error;
    qm::GameObject* t = world_->loadTemplate("Maps/FreeFlight1World", &error);
    ASSERT_NE(t, nullptr) << error;
    // The manager is searched for after this, because the search has to find the placed instance
    // and not the template.
    world_->instantiate(*t);
    traffic_ = world_->findObjectOfType<LigtoFastTraffic>();
    ASSERT_NE(traffic_, nullptr);
  }
  // Keeps the probes from creating cars, for tests that place their own.
  void noProbeSpawns() {
    // Calling InstantiateAiCar directly still works after this, which is what carOn() relies on.
    traffic_->repiatNow = 1e9f;
    traffic_->canSpawn = false;
  }
  std::vector<TrafficCar*> cars() const { return world_->findObjectsOfType<TrafficCar>(); }
  // Lanes and ids count from 1, the containers from 0: waypoint(1, 30) reads
  // wayholders[0]->at(29). The lane number is not checked here, so it must exist.
  Waypoint* waypoint(int lane, int id) const { return traffic_->wayholders[lane - 1]->at(id - 1); }
  TrafficCar* carOn(int lane, int id) {
    // No car comes back when the place is taken or maxCount is reached, so callers test the result
    // before using it.
    qm::GameObject* car = traffic_->InstantiateAiCar(0, lane - 1, id - 1);
    return car ? car->getComponent<TrafficCar>() : nullptr;
  }
  static float speedOf(const TrafficCar& t) { return t.gameObject().getComponent<qm::Body>()->velocity().length(); }

  qm::GameObject* camera_ = nullptr;
  LigtoFastTraffic* traffic_ = nullptr;
};

TEST_F(TrafficWorldTest, CarsAppearAroundTheCameraOnePerBoxAndLeaveFarFromIt) {
  HelicopterController& heli = spawnHeli(kMainPad);
  const int boxes = static_cast<int>(traffic_->posCheckers.size());
  // The checks at 0.9 s and 1.4 s lie on either side of the one-second delay.
  seconds(0.9f);
  EXPECT_TRUE(cars().empty()) << "cars come a second after the probes move";
  seconds(0.5f);
  const std::vector<TrafficCar*> first = cars();
  EXPECT_GE(first.size(), 1u);
  EXPECT_LE(static_cast<int>(first.size()), boxes);
  // The clock is now at 0.9 + 0.5 + 5 = 6.4 s. Two cycles with at most one car per box give the
  // bound of 2 * boxes.
  seconds(5.0f);  // the second cycle
  std::vector<TrafficCar*> now = cars();
  EXPECT_LE(static_cast<int>(now.size()), 2 * boxes);
  EXPECT_EQ(traffic_->countCars, static_cast<int>(now.size()));
  const qm::Vec3 cam = camera_->transform().position();
  for (std::size_t i = 0; i < now.size(); ++i) {
    const qm::Vec3 p = now[i]->transform().position();
    auto* placement = now[i]->gameObject().getComponent<InstDestroyTraffic>();
    EXPECT_TRUE(placement->fullInst);
    EXPECT_LT(qm::Vec3::distance(p, cam), traffic_->hideDistance);
    EXPECT_GT(qm::Vec3::distance(p, heli.transform().position()), 6.0f);
    // Starting j below i compares each pair once and no car with itself.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GT(qm::Vec3::distance(p, now[j]->transform().position()), 6.0f) << "cars " << i << " and " << j;
  }
  // Refs turn false when their car is destroyed. The raw pointers in now would dangle after the
  // camera moves.
  std::vector<qm::Ref<TrafficCar>> earlier(now.begin(), now.end());
  camera_->transform().setPosition({-1100.0f, 150.0f, 1100.0f});
  seconds(0.5f);
  for (const auto& car : earlier) EXPECT_FALSE(car) << "a car far from the camera is removed";
  // Compared with the living cars and not with zero, since new ones may already stand around the
  // camera's new place.
  EXPECT_EQ(traffic_->countCars, static_cast<int>(cars().size()));
}

TEST_F(TrafficWorldTest, CarsAreNeverCreatedInsideACarOrTheHelicopter) {
  noProbeSpawns();
  const Waypoint* underHeli = waypoint(1, 30);
  spawnHeli(underHeli->transform().position() + qm::Vec3{0.0f, 1.0f, 0.0f});
  int besideHeli = 1;  // the waypoint of the lane the other way nearest to the helicopter
  for (const auto& w : traffic_->wayholders[1]->waypoints)
    if (qm::Vec3::distance(w->transform().position(), underHeli->transform().position()) <
        qm::Vec3::distance(waypoint(2, besideHeli)->transform().position(), underHeli->transform().position()))
      besideHeli = w->id;
  struct Row {
    const char* what;
    int lane, id;
    bool created;
  };
  // The order matters: the second row needs the car left by the first, and the third shows that
  // this car does not block the next waypoint.
  const Row rows[] = {
      {"a free waypoint", 1, 20, true},
      {"the same waypoint again", 1, 20, false},
      {"the next waypoint, 20 m on", 1, 21, true},
      {"under the helicopter", 1, 30, false},
      {"the other lane beside the helicopter", 2, besideHeli, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(traffic_->InstantiateAiCar(0, r.lane - 1, r.id - 1) != nullptr, r.created) << r.what;
    steps(1);
  }
  // With the limit at the present count, waypoint 10 is refused because of the limit, although the
  // cars stand further on at 20 and 21.
  traffic_->maxCount = traffic_->countCars;
  EXPECT_EQ(carOn(1, 10), nullptr) << "no more than maxCount";
}

TEST_F(TrafficWorldTest, CarFollowsItsLaneThroughAJunction) {
  noProbeSpawns();
  // The airfield road's lane back to the coast road ends in a junction onto both of its lanes.
  TrafficCar* car = carOn(18, 1);
  ASSERT_NE(car, nullptr);
  // The loop stops through this Ref if the car is removed, before car is read again.
  const qm::Ref<TrafficCar> alive = car;
  int lane = 0, landed = -1, furthest = -1;  // the lane it turned onto, where it joined it, how far it drove on it
  for (int t = 0; t < 30 && alive; ++t) {
    seconds(1.0f);
    const int now = car->wayPoint->holderId;
    // Lane 0 means not turned yet. The first holder other than 18 is stored once, together with
    // the waypoint where the car joined it.
    if (lane == 0 && now != 18) lane = now, landed = car->CurrentWayPoint;
    if (lane != 0 && now == lane) furthest = std::max(furthest, car->CurrentWayPoint);
  }
  ASSERT_TRUE(alive);
  EXPECT_TRUE(lane == 1 || lane == 2) << "it turned onto lane " << lane;
  // A car that joined at waypoint 12, for example, must get to 14 at least.
  EXPECT_GE(furthest, landed + 2) << "it drove on along the new lane";
  EXPECT_GT(car->transform().up().y, 0.9f) << "upright";
  EXPECT_LT(car->nowDistance, 30.0f) << "on the road, near its waypoint";
}

TEST_F(TrafficWorldTest, CarWaitsBehindAStoppedCarAndDrivesOnWhenItMoves) {
  noProbeSpawns();
  TrafficCar* ahead = carOn(1, 80);
  TrafficCar* behind = carOn(1, 78);
  ASSERT_NE(ahead, nullptr);
  ASSERT_NE(behind, nullptr);
  seconds(0.5f);
  ahead->setEnabled(false);  // it stays held: its follower no longer hands it targets
  // The cast gives the null pointer a type, so the GameObject form of SetTarget is called.
  ahead->gameObject().getComponent<CarAIControlLighto>()->SetTarget(static_cast<qm::GameObject*>(nullptr));
  seconds(15.0f);
  // Measured between the origins of the two cars, so the free space between the bodies is smaller
  // than this.
  const float gap = qm::Vec3::distance(ahead->transform().position(), behind->transform().position());
  EXPECT_LT(speedOf(*behind), 0.5f);
  EXPECT_GT(gap, 4.5f) << "no collision";
  EXPECT_LT(gap, 20.0f) << "it came up to the stopped car";
  const qm::Vec3 waited = behind->transform().position();
  ahead->setEnabled(true);
  // The target was cleared above, so enabling alone would leave the car without one until it is
  // given the next waypoint.
  ahead->nextWaypoint();
  seconds(10.0f);
  // The gap was under 20 m, so 30 m of travel takes the follower past the spot where the other car
  // stood.
  EXPECT_GT(qm::Vec3::distance(behind->transform().position(), waited), 30.0f);
}

TEST_F(TrafficWorldTest, MissionsThatCloseTheRoadClearItUntilTheyEnd) {
  spawnHeli(kMainPad);
  // The road clearing and the car accident bring the switch in their templates.
  for (const char* mission : {"Missions/M10", "Missions/M14"}) {
    seconds(6.5f);
    ASSERT_FALSE(cars().empty()) << mission << ": traffic before the mission";
    std::string error;
    qm::GameObject* model = world_->loadTemplate(mission, &error);
    ASSERT_NE(model, nullptr) << error;
    auto* part = model->getComponentInChildren<SetTrafic>(true);
    ASSERT_NE(part, nullptr) << mission;
    // Just the object with the switch is placed, so the rest of the mission does not run here.
    qm::GameObject& running = world_->instantiate(part->gameObject());
    seconds(0.1f);
    EXPECT_TRUE(cars().empty()) << mission;
    EXPECT_EQ(traffic_->countCars, 0);
    EXPECT_TRUE(LigtoFastTraffic::inMission);
    EXPECT_FLOAT_EQ(traffic_->posChecker->transform().position().y, LigtoFastTraffic::kParked);
    for (const auto& lane : traffic_->wayholders)
      for (const auto& w : lane->waypoints) ASSERT_FALSE(w->disabledForSpawn) << w->gameObject().name();
    // Longer than the 6.5 s in which traffic appeared before, so an empty road is not merely a
    // cycle still to come.
    seconds(12.0f);
    EXPECT_TRUE(cars().empty()) << mission << ": nothing comes back during the mission";
    world_->destroy(&running);  // the mission is over
    // The step lets the destruction take effect. The flags checked next are static and would
    // otherwise carry over into the second mission.
    steps(1);
    EXPECT_FALSE(LigtoFastTraffic::desibleSpawn);
    EXPECT_FALSE(LigtoFastTraffic::inMission);
  }
  seconds(6.5f);
  EXPECT_FALSE(cars().empty()) << "traffic again in free flight";
}

}  // namespace
