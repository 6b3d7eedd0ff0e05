// The test pilot's station in a car chase: behind the car along its heading, whichever way it faces, carried at the
// car's velocity; a target that is no car is a plain hold over it.
#include <gtest/gtest.h>

#include "../flight/FlightWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/Body.h"
#include "game/pilot/FollowBehaviour.h"
#include "game/vehicles/AIMain.h"

namespace {

class FollowBehaviourTest : public flighttest::FlightWorld {};

TEST_F(FollowBehaviourTest, TheStationIsBehindTheCarAndMovesWithIt) {
  struct Row {
    float yaw;          // degrees, the car's heading
    qm::Vec3 velocity;  // m/s
    qm::Vec3 behind;    // unit, the way from the car to the station (flat)
    const char* what;
  };
  const Row rows[] = {
      {0.0f, {0.0f, 0.0f, 15.0f}, {0.0f, 0.0f, -1.0f}, "northbound: the station is south of it"},
      {90.0f, {15.0f, -2.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, "eastbound and downhill: west of it, the climb left out"},
      {225.0f, {0.0f, 0.0f, 0.0f}, {0.7071068f, 0.0f, 0.7071068f}, "standing, facing south-west"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qm::GameObject& car = world_->createObject("Car");
    const qm::Vec3 at(100.0f, 40.0f, -30.0f);
    car.transform().setPositionAndRotation(at, qm::Quat::euler(0.0f, r.yaw, 0.0f));
    qm::Body& body = car.addComponent<qm::Body>();
    body.setUseGravity(false);
    car.addComponent<AIMain>().setEnabled(false);
    body.setVelocity(r.velocity);
    const FlightGoal g = followpilot::stationBehind(car);
    EXPECT_EQ(g.kind, Manoeuvre::Hover);
    EXPECT_NEAR((g.point - (at + r.behind * followpilot::kBehind)).length(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(g.height, followpilot::kAbove);
    EXPECT_NEAR((g.velocity - qm::Vec3(r.velocity.x, 0.0f, r.velocity.z)).length(), 0.0f, 1e-4f);
    world_->destroy(&car);
    steps(1);
  }
}

TEST_F(FollowBehaviourTest, AnyOtherTargetIsAHoldOverIt) {
  qm::GameObject& pad = world_->createObject("EndMission");
  pad.transform().setPosition(qm::Vec3(-20.0f, 55.0f, 300.0f));
  const FlightGoal g = followpilot::stationBehind(pad);
  EXPECT_EQ(g.kind, Manoeuvre::Hover);
  EXPECT_EQ(g.point, pad.transform().position());
  EXPECT_EQ(g.velocity, qm::Vec3());
}

}  // namespace
