// Road cars on the wheel colliders, driven by a scripted command: standing and settling, accelerating through the
// gears, top speed, braking, steering, sliding and hard turns, for every kind of car of the rigs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CarWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/CarControllerLighto.h"
#include "game/vehicles/SkidTrails.h"
#include "game/vehicles/WheelLighto.h"

namespace cartest {
namespace {

class CarDriving : public CarWorld {
 protected:
  void SetUp() override {
    CarWorld::SetUp();
    flatGround();
  }

  static std::vector<WheelLighto*> wheelsOf(const Car& car) {
    return car.object->getComponentsInChildren<WheelLighto>();
  }
};

constexpr float kKmh = 1.0f / 3.6f;  // m/s per km/h

const char* const kKinds[] = {"CarTest", "PoliceTest", "GangsterTest", "BusTest", "TruckTest"};

TEST_F(CarDriving, DroppedCarSettlesOnItsWheelsAndStaysPut) {
  for (const char* kind : kKinds) {
    Car car = spawnCar(kind, qm::Vec3(0, 1.0f, kTrackStart), 30.0f);
    seconds(2.0f);
    EXPECT_LT(car.body->velocity().length(), 0.02f) << kind << ": settled within 2 s of the drop";
    EXPECT_LT(car.body->angularVelocity().length(), 0.02f) << kind;
    EXPECT_NEAR(car.body->position().y, 0.0f, 0.02f) << kind << ": the origin on the ground, as the mesh is made";
    EXPECT_GT(car.object->transform().up().y, 0.999f) << kind << ": level";
    for (WheelLighto* w : wheelsOf(car)) {
      EXPECT_TRUE(w->OnGround) << kind << " " << w->gameObject().name();
      EXPECT_NEAR(w->springCompression, 0.5f, 0.05f) << kind << ": the probe finds the wheel one radius up";
    }
    const qm::Vec3 rest = car.body->position();
    seconds(5.0f);
    EXPECT_LT((car.body->position() - rest).length(), 0.005f) << kind << ": no creep with no command";
    world_->destroy(car.object);
    steps(1);
  }
}

TEST_F(CarDriving, AcceleratingClimbsThroughEveryGearInTurn) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart));
  seconds(1.0f);
  // Below full throttle, so that the driven wheels neither burn out nor spin (either keeps the revs up).
  car.driver->accel = 0.75f;

  int gear = car.controller->GearNum();
  float lastSpeed = car.controller->CurrentSpeed();
  float lastRevs = car.controller->RevsFactor();
  std::vector<int> gears{gear};
  float revsBeforeShift = -1.0f;  // the revs just before the last upshift, until they have dropped below them
  int sinceShift = 0;
  for (int i = 0; i < 1500 && car.controller->SpeedFactor() < 0.99f; ++i) {
    steps(1);
    const int now = car.controller->GearNum();
    if (now != gear) {
      EXPECT_EQ(now, gear + 1) << "one gear up at a time, never down while speeding up";
      gears.push_back(now);
      gear = now;
      revsBeforeShift = lastRevs;
      sinceShift = 0;
    }
    if (revsBeforeShift >= 0.0f) {
      if (car.controller->RevsFactor() < revsBeforeShift - 0.1f)
        revsBeforeShift = -1.0f;
      else
        EXPECT_LT(++sinceShift, 25) << "the revs drop within half a second of the shift to gear " << gear;
    }
    EXPECT_GE(car.controller->CurrentSpeed(), lastSpeed - 0.01f) << "the speed only rises";
    lastSpeed = car.controller->CurrentSpeed();
    lastRevs = car.controller->RevsFactor();
  }
  EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_GT(car.controller->SpeedFactor(), car.controller->gearDistribution[4]) << "top gear reached by its speed";
}

TEST_F(CarDriving, TheGroundProbeLooksPastTheCarsOwnColliders) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart));
  // A skid plate under the whole car, between the wheels' centres and the road.
  qm::GameObject& plate = world_->createObject("SkidPlate");
  plate.setLayer(10);
  plate.transform().setParent(&car.object->transform(), false);
  plate.transform().setLocalPosition({0, 0.2f, 0});
  plate.addComponent<qm::BoxCollider>().setSize({1.7f, 0.05f, 4.0f});
  seconds(2.0f);
  for (WheelLighto* w : wheelsOf(car)) {
    EXPECT_TRUE(w->OnGround) << w->gameObject().name();
    EXPECT_NEAR(w->springCompression, 0.5f, 0.05f) << w->gameObject().name() << ": the road, not the plate";
  }
}

TEST_F(CarDriving, AccelerationTopSpeedAndBraking) {
  struct Row {
    const char* kind;
    float to;       // km/h reached from standstill...
    float within;   // ...within this many seconds
    float braking;  // m/s², the rig's braking target
  };
  const Row rows[] = {
      // Road cars: 0-100 km/h in about 11 s, braking at about 7 m/s².
      {"CarTest", 100.0f, 12.5f, 7.0f},
      {"PoliceTest", 100.0f, 11.5f, 7.5f},
      {"GangsterTest", 100.0f, 11.5f, 7.0f},
      // Heavy vehicles: 0-50 km/h in about 10 s, braking at 5 m/s².
      {"BusTest", 50.0f, 12.0f, 5.0f},
      {"TruckTest", 50.0f, 11.0f, 5.0f},
  };
  for (const Row& r : rows) {
    Car car = spawnCar(r.kind, qm::Vec3(0, 0, kTrackStart));
    seconds(1.0f);
    car.driver->accel = 1.0f;
    const float t = timeToSpeed(car, r.to * kKmh, 40.0f);
    EXPECT_GT(t, 0.0f) << r.kind << " reaches " << r.to << " km/h";
    RecordProperty(std::string(r.kind) + " 0-" + std::to_string(static_cast<int>(r.to)) + " km/h s", std::to_string(t));
    EXPECT_LT(t, r.within) << r.kind;
    // Top speed: the torque runs out at maxSpeed.
    ASSERT_GT(timeToSpeed(car, 20.0f, 40.0f), -1.0f) << r.kind << " reaches the traffic's 20 m/s";
    seconds(40.0f);
    EXPECT_NEAR(heading(car), 0.0f, 1.0f) << r.kind << " runs straight at full throttle";
    const float top = car.controller->CurrentSpeed();
    EXPECT_GT(top, 0.97f * car.controller->maxSpeed) << r.kind;
    EXPECT_LT(top, 1.01f * car.controller->maxSpeed) << r.kind;
    // Braking from 20 m/s.
    car.driver->accel = -1.0f;
    while (car.controller->CurrentSpeed() > 20.0f) steps(1);
    const float heading0 = heading(car);
    const float x0 = car.body->position().x;
    const float from = car.controller->CurrentSpeed();
    const float distance = brakeToStop(car);
    RecordProperty(std::string(r.kind) + " top m/s", std::to_string(top));
    RecordProperty(std::string(r.kind) + " braking m from " + std::to_string(from) + " m/s", std::to_string(distance));
    const float ideal = from * from / (2.0f * r.braking);
    EXPECT_GT(distance, 0.8f * ideal) << r.kind;
    EXPECT_LT(distance, 1.25f * ideal) << r.kind << " stops within a quarter of the braking target's distance";
    EXPECT_NEAR(heading(car), heading0, 1.0f) << r.kind << " brakes straight";
    EXPECT_NEAR(car.body->position().x, x0, 0.3f) << r.kind;
    world_->destroy(car.object);
    steps(1);
  }
}

TEST_F(CarDriving, BrakingKeepsTheWheelsTurning) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart));
  car.driver->accel = 1.0f;
  ASSERT_GT(timeToSpeed(car, 20.0f, 20.0f), 0.0f);
  car.driver->accel = -1.0f;
  while (car.controller->CurrentSpeed() > 3.0f) {
    steps(1);
    const float rolling = car.controller->CurrentSpeed() / (2.0f * 3.1415927f * 0.34f) * 60.0f;  // rpm
    for (WheelLighto* w : wheelsOf(car))
      EXPECT_GT(w->wheelCollider->rpm(), 0.5f * rolling) << w->gameObject().name() << " does not lock";
  }
}

TEST_F(CarDriving, SteeringTurnsTheWayOfTheInputAndNarrowsWithSpeed) {
  struct Row {
    const char* what;
    float speed;  // m/s held while steering
    float steer;
  };
  const Row rows[] = {
      // Full lock at walking pace: the full 28 degrees, a tight circle.
      {"right, slow", 4.0f, 1.0f},
      {"left, slow", 4.0f, -1.0f},
      // At 20 m/s the angle is much narrower, and still more than the tyres hold: the car runs wide.
      {"right, fast", 20.0f, 1.0f},
      // A light touch gives a light turn.
      {"slight left, fast", 20.0f, -0.2f},
  };
  constexpr float kWheelbase = 2.6f;  // m
  for (const Row& r : rows) {
    Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart));
    car.driver->holdSpeed = r.speed;
    seconds(8.0f);
    ASSERT_NEAR(car.controller->CurrentSpeed(), r.speed, 0.5f) << r.what;
    car.driver->steer = r.steer;
    seconds(2.0f);
    const float h0 = heading(car);
    seconds(1.0f);
    float turned = heading(car) - h0;  // degrees in one second
    if (turned > 180.0f) turned -= 360.0f;
    if (turned < -180.0f) turned += 360.0f;
    // A rolling wheel on a turned axle: yaw rate v tan(angle) / wheelbase, unless that asks more sideways grip
    // than the tyres have (about 1.2 g with the controller's grip rules: then the car runs wide); the tyres' slip
    // takes a little off it.
    const float angle = car.controller->CurrentSteerAngle();
    const float v = car.controller->CurrentSpeed();
    const float rolling =
        std::fmin(std::fabs(v * std::tan(angle * 3.1415927f / 180.0f) / kWheelbase), 1.25f * 9.81f / v) * 57.29578f;
    EXPECT_EQ(angle > 0.0f, r.steer > 0.0f) << r.what << ": positive steering turns right";
    EXPECT_GT(std::fabs(turned), 0.6f * std::fabs(rolling)) << r.what;
    EXPECT_LT(std::fabs(turned), 1.1f * std::fabs(rolling)) << r.what;
    EXPECT_EQ(turned > 0.0f, r.steer > 0.0f) << r.what;
    EXPECT_GT(car.object->transform().up().y, 0.95f) << r.what << ": on its wheels";
    world_->destroy(car.object);
    steps(1);
  }
}

TEST_F(CarDriving, EveryKindStaysOnItsWheelsInAFullLockTurnAt20) {
  for (const char* kind : kKinds) {
    Car car = spawnCar(kind, qm::Vec3(0, 0, kTrackStart));
    car.driver->accel = 1.0f;
    ASSERT_GT(timeToSpeed(car, 20.0f, 40.0f), -1.0f) << kind;
    car.driver->steer = 1.0f;
    float lowest = 1.0f;
    for (int i = 0; i < 200; ++i) {
      steps(1);
      lowest = std::fmin(lowest, car.object->transform().up().y);
    }
    EXPECT_GT(lowest, 0.9f) << kind << " leans at most about 25 degrees";
    world_->destroy(car.object);
    steps(1);
  }
}

TEST_F(CarDriving, ASidewaysSlideLosesGripLeavesMarksAndSqueals) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart));
  car.driver->accel = 1.0f;
  ASSERT_GT(timeToSpeed(car, 15.0f, 20.0f), 0.0f);
  car.driver->accel = 0.0f;
  steps(5);
  WheelLighto* front = nullptr;
  for (WheelLighto* w : wheelsOf(car))
    if (w->gameObject().name() == "FRCollider") front = w;
  ASSERT_NE(front, nullptr);
  const float gripped = front->wheelCollider->sidewaysFriction().stiffness;
  EXPECT_NEAR(gripped, front->sidewaysStiffness * 1.21f, 0.1f) << "full grip at the rest compression (0.5 + 0.6)²";

  // Thrown sideways at 8 m/s across its course.
  car.body->setVelocity(car.body->velocity() + car.object->transform().right() * 8.0f);
  steps(1);
  EXPECT_GT(front->sideSlideFactor, 0.9f) << "the slide measure jumps up at once";
  EXPECT_LT(front->wheelCollider->sidewaysFriction().stiffness, 0.7f * gripped) << "sliding tyres grip less";
  const std::int64_t before = SkidTrails::in(*world_).marksLaid();
  seconds(0.5f);
  EXPECT_GT(front->SkidFactor, WheelLighto::kMarkingSkid);
  EXPECT_GT(SkidTrails::in(*world_).marksLaid(), before) << "skid marks on the road";
  auto* squeal = front->gameObject().getComponent<qm::AudioSource>();
  ASSERT_NE(squeal, nullptr);
  EXPECT_TRUE(squeal->isPlaying());

  // Once it runs straight again the grip comes back and the squeal stops.
  seconds(4.0f);
  EXPECT_LT(front->sideSlideFactor, 0.2f);
  EXPECT_GT(front->wheelCollider->sidewaysFriction().stiffness, 0.9f * gripped);
  EXPECT_FALSE(squeal->isPlaying());
  EXPECT_EQ(qm::find(SkidTrails::kObjectName), &SkidTrails::in(*world_).gameObject()) << "one shared trail object";
}

TEST_F(CarDriving, CommandsAgainstTheRollingDirectionBrakeAndReverseIsCapped) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, 0));  // room to back up
  seconds(0.5f);
  // Backwards from standstill reverses, up to maxReversingSpeed.
  car.driver->accel = -1.0f;
  seconds(15.0f);
  EXPECT_TRUE(car.controller->reversing);
  EXPECT_LT(car.controller->CurrentSpeed(), -0.9f * car.controller->maxReversingSpeed);
  EXPECT_GT(car.controller->CurrentSpeed(), -1.01f * car.controller->maxReversingSpeed);
  EXPECT_EQ(car.controller->GearNum(), 0) << "no gear change while reversing";
  // Forwards while rolling backwards brakes first.
  car.driver->accel = 1.0f;
  steps(2);
  EXPECT_FLOAT_EQ(car.controller->BrakeInput(), 1.0f);
  EXPECT_FLOAT_EQ(car.controller->targetAccelInput, 0.0f);
  seconds(5.0f);
  EXPECT_GT(car.controller->CurrentSpeed(), 1.0f) << "and then drives forwards";
}

TEST_F(CarDriving, TheAccelerateInputTakesHalfASecondToOpenFully) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart));
  car.driver->accel = 1.0f;
  // 2 per second: 0.04 per step, full on the 25th.
  steps(24);
  EXPECT_NEAR(car.controller->AccelInput(), 0.96f, 1e-4f);
  steps(1);
  EXPECT_FLOAT_EQ(car.controller->AccelInput(), 1.0f);
  // And back to a stop command as fast.
  car.driver->accel = 0.0f;
  steps(5);
  EXPECT_NEAR(car.controller->AccelInput(), 0.8f, 1e-4f);
}

TEST_F(CarDriving, AnImmobilizedCarIgnoresThrottleUntilReset) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart));
  car.controller->Immobilize();
  car.driver->accel = 1.0f;
  seconds(3.0f);
  EXPECT_LT(std::fabs(car.controller->CurrentSpeed()), 0.05f);
  car.controller->Reset();
  seconds(3.0f);
  EXPECT_GT(car.controller->CurrentSpeed(), 5.0f);
}

TEST_F(CarDriving, AWheelLeftAloneKeepsTheFrictionOfTheScene) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart));
  std::vector<float> scene;
  for (WheelLighto* w : wheelsOf(car)) {
    w->disabledFix = false;
    scene.push_back(w->wheelCollider->sidewaysFriction().stiffness);
  }
  car.driver->accel = 1.0f;
  car.driver->steer = 1.0f;
  seconds(3.0f);
  std::size_t i = 0;
  for (WheelLighto* w : wheelsOf(car)) EXPECT_FLOAT_EQ(w->wheelCollider->sidewaysFriction().stiffness, scene[i++]);
}

TEST_F(CarDriving, InTheAirTheNoseTurnsAlongTheCourseOnlyWhenAsked) {
  struct Row {
    const char* what;
    bool preserve;
    float minTurn, maxTurn;  // degrees turned towards the course in 1 s
  };
  const Row rows[] = {
      // Each step turns the nose a step time's share of the way: 1 - 0.98^50 = 64 per cent of 90 degrees.
      {"preserving", true, 50.0f, 65.0f},
      // Left alone it keeps its heading.
      {"not preserving", false, -1.0f, 1.0f},
  };
  for (const Row& r : rows) {
    Car car = spawnCar("CarTest", qm::Vec3(0, 60.0f, 0));
    car.controller->preserveDirectionWhileInAir = r.preserve;
    car.body->setVelocity({15.0f, 0, 0});  // flying off to the right of its nose
    seconds(1.0f);
    EXPECT_FALSE(car.controller->anyOnGround) << r.what;
    EXPECT_GT(heading(car), r.minTurn) << r.what;
    EXPECT_LT(heading(car), r.maxTurn) << r.what;
    world_->destroy(car.object);
    steps(1);
  }
}

TEST_F(CarDriving, AWheelInTheAirReportsNoGroundNoSkidAndNoCompression) {
  Car car = spawnCar("CarTest", qm::Vec3(0, 30.0f, kTrackStart));
  car.driver->accel = 1.0f;
  seconds(0.5f);
  for (WheelLighto* w : wheelsOf(car)) {
    EXPECT_FALSE(w->OnGround);
    EXPECT_FLOAT_EQ(w->SkidFactor, 0.0f);
    EXPECT_FLOAT_EQ(w->springCompression, 0.0f);
    EXPECT_FLOAT_EQ(w->suspensionSpringPos, -w->wheelCollider->suspensionDistance());
  }
  EXPECT_FALSE(car.controller->anyOnGround);
}

}  // namespace
}  // namespace cartest
