// The flow of the first map's road traffic as a player sees it: cars, trucks and buses keep to the roads through a
// junction, and a car turns round at a dead end and drives back. A car counts as off the road when it is more than
// a lane's width from every lane (the lines between each lane's successive waypoints).
//
// DISABLED_MeasureFlow is a measurement, not a check: two minutes of free flight with the camera moving along the
// roads, reporting the cars off the road, those standing for 10 s with nothing ahead holding them, and the spawn
// mix. Run it with
//   build/tests/qm_game_tests --gtest_also_run_disabled_tests --gtest_filter='TrafficFlowTest.DISABLED_*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/flight/FlightWorld.h"
#include "game/vehicles/AIChecker.h"
#include "game/vehicles/InstDestroyTraffic.h"
#include "game/vehicles/LigtoFastTraffic.h"
#include "game/vehicles/TrafficCar.h"
#include "game/vehicles/Waypoint.h"
#include "game/vehicles/Waypoints_Holder.h"

namespace {

float horizontalToSegment(const qm::Vec3& p, const qm::Vec3& a, const qm::Vec3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
  const float t = len2 > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
  const float ex = a.x + t * dx - p.x, ez = a.z + t * dz - p.z;
  return std::sqrt(ex * ex + ez * ez);
}

class TrafficFlowTest : public flighttest::FlightWorld {
 protected:
  void SetUp() override {
    FlightWorld::SetUp();
    camera_ = world_->find("Main Camera");
    std::string error;
    qm::GameObject* t = world_->loadTemplate("Maps/FreeFlight1World", &error);
    ASSERT_NE(t, nullptr) << error;
    world_->instantiate(*t);
    traffic_ = world_->findObjectOfType<LigtoFastTraffic>();
    ASSERT_NE(traffic_, nullptr);
    // The lanes as the map made them, before any car drives: the line from each waypoint to the next.
    for (const auto& lane : traffic_->wayholders) {
      for (int k = 0; k + 1 < lane->count(); ++k)
        lanes_.push_back({lane->at(k)->transform().position(), lane->at(k + 1)->transform().position()});
    }
  }
  /// m by which `p` is farther than a lane's width from every lane (0 or less: on the road).
  float offRoad(const qm::Vec3& p) const {
    float nearest = 1e9f;
    for (const auto& [a, b] : lanes_) nearest = std::min(nearest, horizontalToSegment(p, a, b));
    return nearest - kLaneWidth;
  }
  int templateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < traffic_->aiCarInst.size(); ++i)
      if (traffic_->aiCarInst[i].str().find(name) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  /// The lane of `road` (its index in the description) driving along its points (+1) or back (-1), 1-based.
  static int laneOf(int road, int dir) { return 2 * road + (dir > 0 ? 1 : 2); }
  Waypoints_Holder* lane(int n) const { return traffic_->wayholders[static_cast<std::size_t>(n - 1)].get(); }
  static float speedOf(const TrafficCar& t) { return t.gameObject().getComponent<qm::Body>()->velocity().length(); }
  static bool heldByWhatIsAhead(const TrafficCar& t) {
    const AIChecker* sensor = t.gameObject().getComponentInChildren<AIChecker>();
    return sensor && sensor->count > 0;
  }

  qm::GameObject* camera_ = nullptr;
  LigtoFastTraffic* traffic_ = nullptr;
  static constexpr float kLaneWidth = 3.5f;  ///< m, half of a 7 m road
  std::vector<std::pair<qm::Vec3, qm::Vec3>> lanes_;
};

// Single vehicles driven through the places where traffic used to leave the road: down the mountain road and onto
// the coast road (either way, at random) with a car, a truck and a bus, and round the dead end at the wrecking yard.
TEST_F(TrafficFlowTest, VehiclesKeepToTheRoadThroughAJunctionAndADeadEnd) {
  traffic_->repiatNow = 1e9f;  // only the vehicles of the table
  traffic_->canSpawn = false;
  for (const char* heavy : {"Vehicles/TrafficTruck", "Vehicles/TrafficBus"})
    if (templateIndex(heavy) < 0) traffic_->aiCarInst.emplace_back(heavy);
  constexpr int kMountainRoad = 3, kYardRoad = 6;  // the map's fourth and seventh roads
  struct Row {
    const char* what;
    const char* kind;
    int lane;       // 1-based
    int fromEnd;    // starts this many waypoints before the lane's last
    float seconds;  // driven for
    int laneAfter;  // the lane it must have reached (0: any other than its own)
    float verge;    // m beyond a lane's width it may run
  };
  const Row rows[] = {
      {"car down onto the coast road", "TrafficCar", laneOf(kMountainRoad, -1), 3, 25.0f, 0, 0.0f},
      {"truck down onto the coast road", "TrafficTruck", laneOf(kMountainRoad, -1), 3, 30.0f, 0, 0.0f},
      {"bus down onto the coast road", "TrafficBus", laneOf(kMountainRoad, -1), 3, 35.0f, 0, 0.0f},
      // Round at the end of the road and back up the other lane. Turning round on full lock takes a car more than
      // the 6 m road's width: it may brush the verge, not run out into the field.
      {"car turning at the yard", "TrafficCar", laneOf(kYardRoad, 1), 3, 25.0f, laneOf(kYardRoad, -1), 2.0f},
  };
  for (const Row& r : rows) {
    const int kind = templateIndex(r.kind);
    ASSERT_GE(kind, 0) << r.what;
    Waypoints_Holder* from = lane(r.lane);
    qm::GameObject* made = traffic_->InstantiateAiCar(kind, r.lane - 1, from->count() - 1 - r.fromEnd);
    ASSERT_NE(made, nullptr) << r.what;
    TrafficCar* car = made->getComponent<TrafficCar>();
    const qm::Ref<TrafficCar> alive = car;
    camera_->transform().setPosition(from->at(from->count() - 1)->transform().position() + qm::Vec3{0, 80, 0});
    float worst = -1e9f;
    bool reached = false;
    for (float t = 0.0f; t < r.seconds && alive; t += kStep) {
      steps(1);
      if (!alive || !made->getComponent<InstDestroyTraffic>()->fullInst) continue;
      worst = std::max(worst, offRoad(car->transform().position()));
      const int now = car->wayPoint ? car->wayPoint->holderId : r.lane;
      if (r.laneAfter == 0 ? now != r.lane : now == r.laneAfter) reached = true;
    }
    ASSERT_TRUE(alive) << r.what;
    EXPECT_LE(worst, r.verge) << r.what << ": off the road by " << worst << " m";
    EXPECT_TRUE(reached) << r.what << ": still on lane " << car->wayPoint->holderId << " at waypoint "
                         << car->CurrentWayPoint;
    EXPECT_GT(speedOf(*car), 1.0f) << r.what << ": driving on";
    world_->destroy(made);
    steps(1);
  }
}

// Two minutes of free flight along the coast road past the airfield, up the mountain road to the hut and back down.
TEST_F(TrafficFlowTest, DISABLED_MeasureFlow) {
  const std::vector<qm::Vec3> route = {{-60, 0, -265}, {70, 0, -225}, {200, 0, -235}, {230, 0, -80},
                                       {320, 0, 40},   {260, 0, 150}, {380, 0, 230},  {330, 0, 330},
                                       {450, 0, 380},  {330, 0, 330}, {380, 0, 230},  {260, 0, 150}};
  constexpr float kCameraSpeed = 12.0f, kHeight = 120.0f, kRun = 120.0f, kStuckAfter = 10.0f;
  struct Seen {
    qm::Ref<TrafficCar> car;
    const TrafficCar* raw = nullptr;
    std::string kind, offAt, stuckAt;
    float slowFor = 0.0f, worstOff = -1e9f;
    bool stuck = false;
  };
  auto where = [](const TrafficCar& car, float t) {
    const qm::Vec3 p = car.transform().position();
    std::ostringstream out;
    out << "(" << static_cast<int>(p.x) << ", " << static_cast<int>(p.z) << ") on lane "
        << (car.wayPoint ? car.wayPoint->holderId : 0) << " at " << static_cast<int>(t) << " s"
        << (car.enabled() ? "" : ", pulled over");
    return out.str();
  };
  std::vector<Seen> seen;
  std::size_t leg = 0;
  qm::Vec3 at = route[0];
  for (float t = 0.0f; t < kRun; t += kStep) {
    float move = kCameraSpeed * kStep;
    while (leg + 1 < route.size() && move > 0.0f) {
      const qm::Vec3 d = route[leg + 1] - at;
      const float len = d.length();
      if (len <= move) {
        at = route[++leg];
        move -= len;
      } else {
        at = at + d * (move / len);
        move = 0.0f;
      }
    }
    camera_->transform().setPosition(at + qm::Vec3{0, kHeight, 0});
    steps(1);
    for (TrafficCar* car : world_->findObjectsOfType<TrafficCar>()) {
      auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.car && s.raw == car; });
      if (it == seen.end()) {
        Seen fresh;
        fresh.car = car;
        fresh.raw = car;
        const std::string name = car->gameObject().name();
        fresh.kind = name.substr(0, name.find('('));
        seen.push_back(fresh);
        it = seen.end() - 1;
      }
      if (!car->gameObject().getComponent<InstDestroyTraffic>()->fullInst) continue;
      const float off = offRoad(car->transform().position());
      if (off > it->worstOff && off > 0.0f) it->offAt = where(*car, t);
      it->worstOff = std::max(it->worstOff, off);
      it->slowFor = speedOf(*car) < 1.0f && !heldByWhatIsAhead(*car) ? it->slowFor + kStep : 0.0f;
      if (!it->stuck && it->slowFor > kStuckAfter) it->stuckAt = where(*car, t);
      it->stuck = it->stuck || it->slowFor > kStuckAfter;
    }
  }
  std::map<std::string, int> mix;
  int off = 0, stuck = 0;
  for (const Seen& s : seen) {
    ++mix[s.kind];
    off += s.worstOff > 0.0f;
    stuck += s.stuck;
    if (s.worstOff > 0.0f)
      std::cout << "  off the road by " << s.worstOff << " m: " << s.kind << " " << s.offAt << "\n";
    if (s.stuck) std::cout << "  standing: " << s.kind << " " << s.stuckAt << "\n";
  }
  std::cout << "traffic over " << kRun << " s: " << seen.size() << " vehicles, " << off << " off the road, " << stuck
            << " standing unheld for " << kStuckAfter << " s; mix:";
  for (const auto& [kind, n] : mix) std::cout << " " << kind << " " << n;
  std::cout << "\n";
  ASSERT_FALSE(seen.empty()) << "no traffic to measure";
}

}  // namespace
