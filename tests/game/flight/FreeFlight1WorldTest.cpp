// The generated layout of the first map with the real helicopter: it stands on the main pad, the height ray sees
// the sea, the border pushes it back and the sea is a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FlightWorld.h"
#include "engine/physics/Body.h"
#include "game/flight/HelicopterController.h"

namespace flighttest {
namespace {

using H = HelicopterController;

class FreeFlight1WorldTest : public FlightWorld {
 protected:
  void SetUp() override {
    FlightWorld::SetUp();
    std::string error;
    qm::GameObject* t = world_->loadTemplate("Maps/FreeFlight1World", &error);
    ASSERT_NE(t, nullptr) << error;
    world_->instantiate(*t);
    steps(1);
  }
};

TEST_F(FreeFlight1WorldTest, HelicopterStandsOnTheMainPadAndLiftsOff) {
  H& h = spawnHeli({60.0f, 57.5f, -120.0f});  // the scene's default start
  seconds(1.0f);
  EXPECT_TRUE(h.IsOnGround);
  EXPECT_FALSE(h.IsCrashing);
  EXPECT_NEAR(h.transform().position().y, 57.42f, 0.05f);
  h.forceAltitude = 1.0f;
  seconds(5.0f);
  EXPECT_FALSE(h.IsOnGround);
  EXPECT_GT(h.GroundDistance, 10.0f);
}

TEST_F(FreeFlight1WorldTest, HeightRaySeesTheSeaAndTheSeaCrashes) {
  H& h = flyingHeli({-1300.0f, 100.0f, 0.0f});
  EXPECT_NEAR(h.GroundDistance, 100.0f + 1.0f - 18.0f, 0.3f);  // the water level is 18 m
  h.forceAltitude = -1.0f;
  for (int i = 0; i < 1000 && !h.IsCrashing; ++i) steps(1);
  EXPECT_TRUE(h.IsCrashing);
  EXPECT_TRUE(h.CrashWater);
  EXPECT_EQ(missions_->count("LostMission"), 1);
}

TEST_F(FreeFlight1WorldTest, BorderPushesBackTowardsTheMap) {
  struct Row {
    qm::Vec3 at;
    qm::Vec3 push;  // direction of the push
  };
  const Row rows[] = {
      {{1400.0f, 500.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},     {{-1400.0f, 500.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
      {{0.0f, 500.0f, 1400.0f}, {0.0f, 0.0f, -1.0f}},     {{0.0f, 500.0f, -1400.0f}, {0.0f, 0.0f, 1.0f}},
      {{1400.0f, 500.0f, 1400.0f}, {-1.0f, 0.0f, -1.0f}},  // a corner: both
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.at.x << " " << r.at.z);
    H& h = flyingHeli(r.at);
    seconds(2.0f);
    const qm::Vec3 v = h.HelicopterRigid->velocity();
    for (int axis : {0, 2}) {
      if (r.push[axis] != 0.0f) {
        EXPECT_GT(v[axis] * r.push[axis], 5.0f) << "axis " << axis;  // pushed back, against the drag
      } else {
        EXPECT_LT(std::fabs(v[axis]), 2.0f) << "axis " << axis;
      }
    }
    world_->destroy(&h.gameObject());
    steps(1);
  }
}

TEST_F(FreeFlight1WorldTest, BorderHoldsAHelicopterFlownAtItWithFullStick) {
  // The push begins 1250 m out and the ground ends at 1500 m: flown straight at the border at full forward stick
  // (and at full climb, whose tilted lift adds to the forward push), the helicopter is stopped and held close to
  // where the push begins.
  struct Row {
    const char* what;
    qm::Vec3 at;
    float yaw;
    float climb;
  };
  const Row rows[] = {
      {"east", {1150.0f, 400.0f, 0.0f}, 90.0f, 0.0f},
      {"west", {-1150.0f, 400.0f, 0.0f}, 270.0f, 0.0f},
      {"north", {0.0f, 400.0f, 1150.0f}, 0.0f, 0.0f},
      {"south", {0.0f, 400.0f, -1150.0f}, 180.0f, 0.0f},
      {"south-east corner", {1100.0f, 400.0f, -1100.0f}, 135.0f, 0.0f},
      {"east, climbing", {1150.0f, 300.0f, 0.0f}, 90.0f, 1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    H& h = flyingHeli(r.at, r.yaw);
    h.forceForward = 1.0f;
    h.forceAltitude = r.climb;
    float farthest = 0.0f;
    for (int i = 0; i < 1000; ++i) {  // 20 s
      steps(1);
      const qm::Vec3 p = h.transform().position();
      farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.z)});
    }
    EXPECT_FALSE(h.IsCrashing);
    EXPECT_LT(farthest, 1300.0f);
    world_->destroy(&h.gameObject());
    steps(1);
  }
}

}  // namespace
}  // namespace flighttest
