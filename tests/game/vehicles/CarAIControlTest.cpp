// The car driver on a real car: holding the traffic's speeds, reaching a target and stopping there, braking to a
// standstill without a target, and one car chasing another.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CarWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/vehicles/CarAIControlLighto.h"
#include "game/vehicles/CarControllerLighto.h"
#include "game/vehicles/followAICar.h"

namespace cartest {
namespace {

class CarAIControl : public CarWorld {
 protected:
  void SetUp() override {
    CarWorld::SetUp();
    flatGround();
  }

  /// An empty object at `position` facing `yaw` degrees, as a waypoint is.
  qm::GameObject& marker(const std::string& name, const qm::Vec3& position, float yaw = 0.0f) {
    qm::GameObject& o = world_->createObject(name);
    o.transform().setPositionAndRotation(position, qm::Quat::euler(0.0f, yaw, 0.0f));
    return o;
  }

  static float flatDistance(const qm::Vec3& a, const qm::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(CarAIControl, HoldsTheSpeedTheTrafficSets) {
  struct Row {
    const char* kind;
    float speed;  // m/s written to maxSpeed, as the traffic does per waypoint
  };
  const Row rows[] = {
      // A town street, an open road and the fastest the traffic drives.
      {"CarTest", 10.0f},
      {"CarTest", 15.0f},
      {"CarTest", 20.0f},
      // The heavy vehicles keep up too.
      {"BusTest", 15.0f},
      {"TruckTest", 20.0f},
  };
  for (const Row& r : rows) {
    Car car = spawnCar(r.kind, qm::Vec3(0, 0, kTrackStart), 0.0f, false);
    qm::GameObject& far = marker("Far", qm::Vec3(0, 0, 1400));
    car.controller->maxSpeed = r.speed;
    car.ai->SetTarget(&far.transform());
    car.ai->lateralWanderDistance = 0.0f;
    car.ai->setCondition(BrakeCondition::NeverBrake);
    seconds(25.0f);
    float slowest = 1e9f, fastest = 0.0f;
    for (int i = 0; i < 250; ++i) {
      steps(1);
      slowest = std::fmin(slowest, car.controller->CurrentSpeed());
      fastest = std::fmax(fastest, car.controller->CurrentSpeed());
    }
    EXPECT_GT(slowest, 0.9f * r.speed) << r.kind << " at " << r.speed;
    EXPECT_LT(fastest, 1.02f * r.speed) << r.kind << " at " << r.speed;
    EXPECT_NEAR(car.body->position().x, 0.0f, 0.5f) << r.kind << " keeps to its line";
    world_->destroy(car.object);
    world_->destroy(&far);
    steps(1);
  }
}

TEST_F(CarAIControl, ReachesItsTargetAndStops) {
  struct Row {
    const char* what;
    qm::Vec3 target;  // from the car's start, m
  };
  const Row rows[] = {
      // Straight ahead.
      {"ahead", {0, 0, 120}},
      // Off to the right and to the left: it steers there.
      {"right", {40, 0, 90}},
      {"left", {-40, 0, 90}},
  };
  for (const Row& r : rows) {
    const qm::Vec3 start(0, 0, kTrackStart);
    Car car = spawnCar("CarTest", start, 0.0f, false);
    car.controller->maxSpeed = 15.0f;
    qm::GameObject& goal = marker("Goal", start + r.target);
    car.ai->SetTarget(&goal.transform());
    car.ai->stopWhenTargetReached = true;
    float t = 0.0f;
    while (car.ai->driving && t < 40.0f) {
      steps(1);
      t += kStep;
    }
    EXPECT_FALSE(car.ai->driving) << r.what << ": reached within 40 s";
    seconds(4.0f);
    EXPECT_LT(car.body->velocity().length(), 0.1f) << r.what << ": braked to a standstill";
    // The aim point wanders up to 3 m across the target; the car stops within 2 m of it and then brakes.
    EXPECT_LT(flatDistance(car.body->position(), goal.transform().position()), 3.0f + 2.0f + 2.0f) << r.what;
    const qm::Vec3 stopped = car.body->position();
    seconds(3.0f);
    EXPECT_LT(flatDistance(car.body->position(), stopped), 0.02f) << r.what << ": stays stopped";
    world_->destroy(car.object);
    world_->destroy(&goal);
    steps(1);
  }
}

TEST_F(CarAIControl, WithoutATargetItBrakesToAStandstill) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart), 0.0f, false);
  qm::GameObject& far = marker("Far", qm::Vec3(0, 0, 1400));
  car.ai->SetTarget(&far.transform());
  car.controller->maxSpeed = 15.0f;
  seconds(15.0f);
  ASSERT_GT(car.controller->CurrentSpeed(), 12.0f);
  struct Row {
    const char* what;
    void (*drop)(CarAIControlLighto&);
  };
  const Row rows[] = {
      // The traffic's front sensor stops the car by clearing `driving`.
      {"not driving", [](CarAIControlLighto& ai) { ai.driving = false; }},
      // A target that is gone (destroyed or cleared) stops it too.
      {"no target", [](CarAIControlLighto& ai) { ai.target = nullptr; }},
  };
  for (const Row& r : rows) {
    car.ai->SetTarget(&far.transform());
    seconds(5.0f);
    r.drop(*car.ai);
    steps(2);
    EXPECT_FLOAT_EQ(car.controller->BrakeInput(), 1.0f) << r.what << ": full brake at speed";
    seconds(5.0f);
    EXPECT_LT(car.body->velocity().length(), 0.05f) << r.what;
    const qm::Vec3 stopped = car.body->position();
    seconds(3.0f);
    EXPECT_LT(flatDistance(car.body->position(), stopped), 0.02f) << r.what << ": no creeping back or forth";
  }
}

TEST_F(CarAIControl, EachCarWandersOnItsOwnStretchOfNoise) {
  Car a = spawnCar("CarTest", qm::Vec3(-10, 0, kTrackStart), 0.0f, false);
  Car b = spawnCar("CarTest", qm::Vec3(10, 0, kTrackStart), 0.0f, false);
  for (const Car* c : {&a, &b}) {
    EXPECT_GE(c->ai->randomPerlin, 0.0f);
    EXPECT_LT(c->ai->randomPerlin, 100.0f);
  }
  EXPECT_NE(a.ai->randomPerlin, b.ai->randomPerlin);
  // Each chases a point 30 m ahead on its own straight line, as a car does along a lane's waypoints.
  qm::GameObject& ta = marker("A", qm::Vec3(-10, 0, kTrackStart + 30.0f));
  qm::GameObject& tb = marker("B", qm::Vec3(10, 0, kTrackStart + 30.0f));
  a.ai->SetTarget(&ta.transform());
  b.ai->SetTarget(&tb.transform());
  a.ai->setCondition(BrakeCondition::NeverBrake);
  b.ai->setCondition(BrakeCondition::NeverBrake);
  a.controller->maxSpeed = b.controller->maxSpeed = 15.0f;
  float apart = 0.0f, speedGap = 0.0f, offLine = 0.0f;
  for (int i = 0; i < 1500; ++i) {
    steps(1);
    ta.transform().setPosition(qm::Vec3(-10, 0, a.body->position().z + 30.0f));
    tb.transform().setPosition(qm::Vec3(10, 0, b.body->position().z + 30.0f));
    const float xa = a.body->position().x + 10.0f, xb = b.body->position().x - 10.0f;
    apart = std::fmax(apart, std::fabs(xa - xb));
    offLine = std::fmax(offLine, std::fmax(std::fabs(xa), std::fabs(xb)));
    speedGap = std::fmax(speedGap, std::fabs(a.controller->CurrentSpeed() - b.controller->CurrentSpeed()));
  }
  EXPECT_GT(apart, 0.3f) << "the two cars weave differently";
  EXPECT_LT(offLine, 3.5f) << "within the wander's 3 m of the line";
  EXPECT_GT(speedGap, 0.01f) << "and speed up differently (the same car with the same noise would match exactly)";
}

TEST_F(CarAIControl, AFollowerChasesTheCarAheadAtADistance) {
  Car lead = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart + 30.0f), 0.0f, false);
  Car chaser = spawnCar("PoliceTest", qm::Vec3(0, 0, kTrackStart), 0.0f, false);
  qm::GameObject& goal = marker("Goal", qm::Vec3(0, 0, 1400));
  lead.controller->maxSpeed = 12.0f;
  lead.ai->SetTarget(&goal.transform());
  chaser.ai->driving = true;
  chaser.controller->maxSpeed = 25.0f;
  auto& follow = chaser.object->addComponent<followAICar>();
  follow.targetAi = lead.ai;
  follow.aicontrol = chaser.ai;
  steps(1);
  EXPECT_EQ(chaser.ai->target.get(), lead.object) << "aims at the followed car";
  seconds(40.0f);
  // The caution by distance slows the chaser to the leader's 12 m/s where 25 x (1 - 0.95 a) = 12: a = 0.55 of the
  // way in from 100 m, about 45 m behind.
  const float gap = flatDistance(chaser.body->position(), lead.body->position());
  EXPECT_GT(gap, 30.0f);
  EXPECT_LT(gap, 60.0f);
  EXPECT_NEAR(chaser.controller->CurrentSpeed(), lead.controller->CurrentSpeed(), 1.5f);
  EXPECT_GT(lead.body->position().z - (kTrackStart + 30.0f), 350.0f) << "while the leader drove on";
}

}  // namespace
}  // namespace cartest
