// The computer-driven boat: it sails its chain of checkpoint groups on the water and stops at the last, keeps 2 m
// above the water it finds (also when the water is gone), pitches with the slope of the water ahead, steers
// gradually, builds up its speed, stops for good once, and carries a helicopter landed on the ferry's deck.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../flight/FlightWorld.h"
#include "CheckpointRoute.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "game/flight/HelicopterController.h"
#include "game/vehicles/AIChecks.h"
#include "game/vehicles/BoatMove.h"

namespace {

class BoatTest : public flighttest::FlightWorld {
 protected:
  /// A water surface (a trigger on layer 4) whose top is at `top`, `size` m square around (cx, cz).
  qm::GameObject& water(float top, float size = 3000.0f, float cx = 0.0f, float cz = 0.0f) {
    return box("Water", qm::Vec3(cx, top - 2.0f, cz), qm::Vec3(size, 4.0f, size), 4, true);
  }

  /// A chain of checkpoint groups through `points`, each leading to the next (the last to none).
  AIChecks& route(const std::vector<qm::Vec3>& points) {
    std::vector<AIChecks*> groups;
    for (std::size_t i = 0; i < points.size(); ++i) {
      qm::GameObject& g = world_->createObject("Group" + std::to_string(i + 1));
      g.transform().setPosition(points[i]);
      groups.push_back(&g.addComponent<AIChecks>());
    }
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) groups[i]->nextId = groups[i + 1];
    return *groups.front();
  }

  /// The boat template `name` at `at` facing `yaw`, sailing from `first` (may be null) at `speed` m/s.
  BoatMove& boat(const std::string& name, const qm::Vec3& at, float yaw, AIChecks* first, float speed) {
    auto& move = vehicletest::vehicleFromTemplate<BoatMove>(*world_, name, at, qm::Quat::euler(0.0f, yaw, 0.0f));
    move.firstCheck = first;
    move.MAXSPEED = speed;
    return move;
  }

  static float pitchOf(const BoatMove& b) { return qm::math::deltaAngle(0.0f, b.transform().eulerAngles().x); }
};

TEST_F(BoatTest, SailsItsRouteGroupByGroupOnTheWaterAndStopsAtTheLast) {
  water(10.0f);
  AIChecks& first = route({{0, 10, 120}, {80, 10, 220}, {0, 10, 320}});
  BoatMove& b = boat("Speedboat", qm::Vec3(0.0f, 12.0f, 0.0f), 0.0f, &first, 9.0f);
  std::vector<std::string> reached;
  float worstHeight = 0.0f;
  for (int i = 0; i < 90 * 50 && !b.isFinnish; ++i) {
    const AIChecks* before = b.currentCheck.get();
    steps(1);
    if (before && b.currentCheck.get() != before) reached.push_back(before->gameObject().name());
    if (i > 50) worstHeight = std::max(worstHeight, std::fabs(b.transform().position().y - 12.0f));
    EXPECT_LT(std::fabs(pitchOf(b)), 0.01f) << "flat water";
  }
  ASSERT_TRUE(b.isFinnish);
  EXPECT_EQ(reached, (std::vector<std::string>{"Group1", "Group2"}));
  EXPECT_EQ(b.currentCheck->gameObject().name(), "Group3");
  const qm::Vec3 end = b.transform().position();
  EXPECT_LT(std::hypot(end.x - 0.0f, end.z - 320.0f), b.currentCheck->minDistanceOK);
  EXPECT_LT(worstHeight, 0.01f) << "2 m above the water all the way";
  // Finished: it neither moves nor follows the water any more.
  seconds(2.0f);
  EXPECT_EQ(b.transform().position(), end);
}

TEST_F(BoatTest, PitchesNoseUpWhenTheWaterAheadIsHigherAndKeepsItsWakeOnTheWater) {
  water(10.0f);
  water(15.0f, 400.0f, 0.0f, 300.0f);  // higher water from z = 100 on
  AIChecks& far = route({{0, 10, 2000}});
  BoatMove& b = boat("Ferry", qm::Vec3(0.0f, 12.0f, 40.0f), 0.0f, &far, 0.0f);
  seconds(3.0f);
  // The water 70 m ahead is 5 m higher: the slope's angle, negative (nose up).
  const float slope = -std::atan(5.0f / 70.0f) * 57.29578f;
  EXPECT_NEAR(pitchOf(b), slope, 0.05f);
  EXPECT_NEAR(b.heigthwaterB.y, 10.0f, 1e-3f);
  EXPECT_NEAR(b.heigthwaterT.y, 15.0f, 1e-3f);
  EXPECT_NEAR(b.transform().position().y, 12.0f, 0.01f);
  const qm::Transform& wake = b.watterEffect->transform();
  EXPECT_GT(wake.position().y, 10.0f);
  EXPECT_LT(wake.position().y, 10.5f);
  EXPECT_GT(qm::Vec3::dot(wake.up(), qm::Vec3::up()), 0.999f) << "upright on the flat water below";
}

TEST_F(BoatTest, SteeringFollowsTheGoalsBearingGraduallyUpToFullAt35Degrees) {
  struct Case {
    const char* what;
    float bearing;     // degrees, + right
    float firstSteer;  // after one physics step: 4 per second of the gap to clamp(bearing / 35)
    bool full;         // reaches full steering, and then turns MAXTURN degrees per second
  };
  const Case cases[] = {
      {"straight ahead", 0.0f, 0.0f, false},
      {"half way to full", 17.5f, 0.04f, false},
      {"at 35 degrees: full, until turning brings the goal inside", 35.0f, 0.08f, false},
      {"far right", 80.0f, 0.08f, true},
      {"far left", -100.0f, -0.08f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_->clear();
    water(10.0f);
    const float r = c.bearing * 0.017453292f;
    AIChecks& goal = route({{500.0f * std::sin(r), 10.0f, 500.0f * std::cos(r)}});
    BoatMove& b = boat("Speedboat", qm::Vec3(0.0f, 12.0f, 0.0f), 0.0f, &goal, 0.0f);
    b.MAXTURN = 5.0f;
    steps(1);  // start, then the first physics step
    EXPECT_NEAR(b.currentSpeedTurn, c.firstSteer, 1e-4f);
    if (!c.full) continue;
    seconds(3.0f);
    EXPECT_NEAR(std::fabs(b.currentSpeedTurn), 1.0f, 1e-3f);
    const float yaw = b.transform().eulerAngles().y;
    seconds(1.0f);
    EXPECT_NEAR(qm::math::deltaAngle(yaw, b.transform().eulerAngles().y), c.bearing > 0 ? 5.0f : -5.0f, 0.02f);
  }
}

TEST_F(BoatTest, KeepsSettlingTowards2mAboveTheLastWaterItFound) {
  struct Case {
    const char* what;
    bool withWater;     // water (top at 30) under the boat at first
    bool waterRemoved;  // the water disappears after 1 s
    float settlesAt;
  };
  const Case cases[] = {
      {"never any water: 2 above the origin's level", false, false, 2.0f},
      {"on water", true, false, 32.0f},
      {"the water gone: the last point found holds", true, true, 32.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_->clear();
    qm::GameObject* w = c.withWater ? &water(30.0f) : nullptr;
    BoatMove& b = boat("Speedboat", qm::Vec3(0.0f, 20.0f, 0.0f), 0.0f, nullptr, 0.0f);
    seconds(1.0f);
    if (c.waterRemoved) world_->destroy(w);
    seconds(4.0f);
    EXPECT_NEAR(b.transform().position().y, c.settlesAt, 0.01f);
  }
}

TEST_F(BoatTest, SpeedBuildsUpToItsFinalSpeed) {
  water(10.0f);
  AIChecks& far = route({{0, 10, 3000}});
  BoatMove& b = boat("Speedboat", qm::Vec3(0.0f, 12.0f, 0.0f), 0.0f, &far, 1.0f);
  b.maxSpeedAccelerato = true;
  b.maximumoSpeed = 5.0f;
  b.accelSpeed = 2.0f;
  seconds(1.0f);
  EXPECT_NEAR(b.MAXSPEED, 3.0f, 0.05f);
  EXPECT_FALSE(b.seted);
  seconds(1.5f);
  EXPECT_TRUE(b.seted);
  EXPECT_EQ(b.MAXSPEED, 5.0f);
  const float z = b.transform().position().z;
  seconds(2.0f);
  EXPECT_NEAR(b.transform().position().z - z, 10.0f, 0.05f) << "5 m/s at full throttle";
}

TEST_F(BoatTest, ForceFinnishStopsTheBoatOnceAndTheSecondCallChangesNothing) {
  water(10.0f);
  AIChecks& far = route({{0, 10, 3000}});
  BoatMove& b = boat("Speedboat", qm::Vec3(0.0f, 12.0f, 0.0f), 0.0f, &far, 6.0f);
  seconds(2.0f);
  b.ForceFinnish();
  ASSERT_NE(b.thisAudio, nullptr);
  EXPECT_TRUE(b.isFinnish);
  EXPECT_EQ(b.thisAudio->pitch, BoatMove::kStopPitch);
  b.thisAudio->pitch = 1.3f;  // as if something else had set the sound since
  const qm::Vec3 at = b.transform().position();
  b.ForceFinnish();
  EXPECT_TRUE(b.isFinnish);
  EXPECT_EQ(b.thisAudio->pitch, 1.3f);
  seconds(1.0f);
  EXPECT_EQ(b.transform().position(), at);
}

TEST_F(BoatTest, AHelicopterLandedOnTheFerrysDeckIsCarried) {
  water(10.0f);
  AIChecks& first = route({{0, 10, 60}, {250, 10, 60}});
  BoatMove& ferry = boat("Ferry", qm::Vec3(0.0f, 12.0f, 0.0f), 0.0f, &first, 4.0f);
  ferry.MAXTURN = 8.0f;
  steps(1);
  // Dropped onto the "H" with the engine off (the deck's top is 1 m above the ferry's origin).
  HelicopterController& heli = spawnHeli(ferry.transform().transformPoint(qm::Vec3(0.0f, 2.6f, -4.0f)));
  seconds(3.0f);
  const qm::Vec3 onDeck = ferry.transform().inverseTransformPoint(heli.transform().position());
  EXPECT_NEAR(onDeck.y, 1.9f, 0.2f) << "standing on the deck";
  ASSERT_TRUE(heli.IsOnGround);
  const qm::Vec3 ferryStart = ferry.transform().position();
  float worstYawLag = 0.0f;
  for (int i = 0; i < 25 * 50; ++i) {
    steps(1);
    // While the ferry turns hard (it turns right towards its second group) the helicopter turns with it.
    if (std::fabs(ferry.currentSpeedTurn) > 0.9f)
      worstYawLag = std::max(worstYawLag, std::fabs(qm::math::deltaAngle(heli.transform().eulerAngles().y,
                                                                         ferry.transform().eulerAngles().y)));
  }
  const qm::Vec3 travelled = ferry.transform().position() - ferryStart;
  EXPECT_GT(travelled.length(), 80.0f);
  EXPECT_GT(ferry.transform().eulerAngles().y, 80.0f) << "the ferry turned on its way";
  EXPECT_LT(worstYawLag, 2.0f);
  const qm::Vec3 still = ferry.transform().inverseTransformPoint(heli.transform().position());
  EXPECT_LT((still - onDeck).length(), 1.0f) << "carried where it landed";
  EXPECT_TRUE(heli.IsOnGround);
}

}  // namespace
