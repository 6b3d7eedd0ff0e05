// The flight model in the air and on the ground: the speed profile, the engine states, hover, the forward-speed
// gates and the speed cap, the yaw torque gate, the height ray, the engine shut-down on touchdown.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FlightWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "game/flight/HeliRotorController.h"
#include "game/flight/HelicopterController.h"

namespace flighttest {
namespace {

using H = HelicopterController;

// --- speed profile -------------------------------------------------------------------------------------------

TEST(HelicopterSpeedProfile, FollowsTheTopSpeed) {
  struct Row {
    float maxSpeed;
    float altitudeAcc, forwardAcc, turnAcc, strafeAcc, strafeMax, backwardMax, landMax, crashMax, crashLandMax;
  };
  const Row rows[] = {
      // the first helicopter's top speed
      {39.0f, 19.933f, 78.0f, 20.367f, 23.4f, 11.7f, 11.7f, 23.4f, 23.4f, 17.0f},
      // a slow zone: the turn gain, strafe limit and landing speed hit their floors
      {15.0f, 7.667f, 30.0f, 15.0f, 9.0f, 6.0f, 4.5f, 15.0f, 15.0f, 17.0f},
      // 25: the landing speed exactly at its floor of 15
      {25.0f, 12.778f, 50.0f, 15.0f, 15.0f, 7.5f, 7.5f, 15.0f, 15.0f, 17.0f},
  };
  qm::World world;
  auto& h = world.createObject("Heli").addComponent<H>();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.maxSpeed);
    h.FORWARD_MAXSPEED = r.maxSpeed;
    h.ChangeAllMaxspeed();
    EXPECT_NEAR(h.ALTITUDE_ACC, r.altitudeAcc, 1e-3);
    EXPECT_NEAR(h.FORWARD_ACC, r.forwardAcc, 1e-3);
    EXPECT_NEAR(h.TURN_ACC, r.turnAcc, 1e-3);
    EXPECT_NEAR(h.STRAFE_ACC, r.strafeAcc, 1e-3);
    EXPECT_NEAR(h.STRAFE_MAXSPEED, r.strafeMax, 1e-3);
    EXPECT_NEAR(h.BACKWARD_MAXSPEED, r.backwardMax, 1e-3);
    EXPECT_NEAR(h.LAND_MAXSPEED, r.landMax, 1e-3);
    EXPECT_NEAR(h.CRASH_MAXSPEED, r.crashMax, 1e-3);
    EXPECT_EQ(h.CRASH_LAND_MAXSPEED, r.crashLandMax);
  }
  h.ChangeBackwardMaxspeed();
  EXPECT_EQ(h.BACKWARD_MAXSPEED, 25.0f);
}

// --- engine --------------------------------------------------------------------------------------------------

class HelicopterEngineTest : public FlightWorld {};

TEST_F(HelicopterEngineTest, ClimbCommandAboveTwoTenthsStartsTheEngine) {
  struct Row {
    float climb;
    int expected;
  };
  const Row rows[] = {
      {0.2f, H::Engine_OFF},     // exactly 0.2 is not enough
      {0.21f, H::Engine_START},  // just above starts it
      {-1.0f, H::Engine_OFF},    // a descent command never does
  };
  slab(0.0f);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.climb);
    H& h = spawnHeli({0.0f, 0.92f, 0.0f});
    h.forceAltitude = r.climb;
    seconds(0.5f);
    EXPECT_EQ(h.EngineStatus, r.expected);
    EXPECT_TRUE(h.IsOnGround);
    EXPECT_EQ(h.SoundStartStopCrash->isPlaying(), r.expected == H::Engine_START);  // the start clip
    world_->destroy(&h.gameObject());
    steps(1);
  }
}

TEST_F(HelicopterEngineTest, StartsReadiesLiftsOffAndSpoolsUp) {
  slab(0.0f);
  H& h = spawnHeli({0.0f, 0.92f, 0.0f});
  const float idle = h.baseGravity * h.StatusEngineIdlePercent;
  h.forceAltitude = 0.21f;
  // Starting: 5 units of power per second up to idle, then ready with the rotor sound on, still on the ground.
  seconds(0.5f);
  EXPECT_EQ(h.EngineStatus, H::Engine_START);
  EXPECT_NEAR(h.SpeedEngine, 0.5f * 5.0f, 0.11f);
  EXPECT_FALSE(h.SoundPale->isPlaying());
  int startSteps = 25;
  while (h.EngineStatus == H::Engine_START && startSteps < 200) {
    steps(1);
    ++startSteps;
  }
  EXPECT_NEAR(startSteps * kStep, idle / 5.0f, kStep);
  EXPECT_EQ(h.EngineStatus, H::Engine_READY);
  EXPECT_TRUE(h.IsOnGround);
  EXPECT_TRUE(h.SoundPale->isPlaying());
  // The rotor is held back by the engine while it is not at full power.
  EXPECT_NEAR(h.SpeedPale, idle * h.rotatePaleStart + 0.21f * h.rotatePaleForce, 1.0f);
  // Ready with the climb still held: the next step lifts off, and in the air the engine spools up at 3 per second.
  steps(1);
  EXPECT_FALSE(h.IsOnGround);
  EXPECT_EQ(h.EngineStatus, H::Engine_READY);
  EXPECT_TRUE(
      qm::hasAll(bodyOf(h).constraints(), qm::BodyConstraints::FreezeRotationX | qm::BodyConstraints::FreezeRotationZ));
  EXPECT_TRUE(h.PropFast->activeSelf());
  EXPECT_FALSE(h.PropSlow->activeSelf());
  seconds((h.baseGravity - idle) / 3.0f + 0.04f);
  EXPECT_EQ(h.EngineStatus, H::Engine_MAX);
  EXPECT_EQ(h.SpeedEngine, h.baseGravity);
  EXPECT_NEAR(h.SpeedPale, h.rotatePaleIdle + 0.21f * h.rotatePaleForce, 1e-3);
  EXPECT_NEAR(h.MainRotorController->RotarSpeed(), h.SpeedPale, 1e-3);
  EXPECT_NEAR(h.SubRotorController->RotarSpeed(), std::min(2.0f * h.SpeedPale, 3000.0f), 1e-3);
}

TEST_F(HelicopterEngineTest, ForcedStopWindsDownToOffAfterTouchdown) {
  slab(0.0f);
  H& h = flyingHeli({0.0f, 3.0f, 0.0f});
  h.ForceStopEngine = true;
  h.forceAltitude = -1.0f;
  for (int i = 0; i < 250 && !h.IsOnGround; ++i) steps(1);
  ASSERT_TRUE(h.IsOnGround);
  EXPECT_EQ(h.EngineStatus, H::Engine_STOP);
  EXPECT_FALSE(h.ForceStopEngine);
  EXPECT_FALSE(h.SoundPale->isPlaying());
  EXPECT_TRUE(h.SoundStartStopCrash->isPlaying());  // the stop clip
  h.forceAltitude = 0.0f;
  const float start = h.SpeedEngine;
  seconds(1.0f);
  EXPECT_NEAR(h.SpeedEngine, start - 5.0f, 0.11f);  // 5 units per second
  seconds(start / 5.0f);
  EXPECT_EQ(h.EngineStatus, H::Engine_OFF);
  EXPECT_EQ(h.SpeedEngine, 0.0f);
}

// --- in the air ----------------------------------------------------------------------------------------------

class HelicopterAirTest : public FlightWorld {};

TEST_F(HelicopterAirTest, HoverAtFullPowerCancelsGravity) {
  H& h = flyingHeli({0.0f, 200.0f, 0.0f});
  const qm::Vec3 start = h.transform().position();
  std::vector<float> climb;
  float sumVy = 0.0f;
  const int n = static_cast<int>(10.0f / kStep);
  for (int i = 0; i < n; ++i) {
    steps(1);
    climb.push_back(h.hAltitude);
    if (i >= n / 2) sumVy += bodyOf(h).velocity().y;
  }
  // The released climb command dithers between 0 and one decay step below it...
  const float decayStep = kStep * h.ALTITUDE_INERTIE_ATT;
  for (float c : climb) EXPECT_TRUE(c == 0.0f || std::fabs(c + decayStep) < 1e-6f) << c;
  // ...so the lift is baseGravity every other step and one step's worth lower in between: a slow sink of
  // ALTITUDE_ACC x decayStep / 2 against the drag of 1.2, plus the turbulence (about 0.2 m/s). Without the engine
  // term it would have fallen 490 m.
  const float expectedSink = h.ALTITUDE_ACC * decayStep / 2.0f / 1.2f;
  EXPECT_NEAR(sumVy / static_cast<float>(n - n / 2), -expectedSink, 0.25f);
  EXPECT_LT(std::fabs(h.transform().position().y - start.y), 6.0f);
}

TEST_F(HelicopterAirTest, ForwardStickSetsTheSpeedReached) {
  struct Row {
    float forward, climb;
    float lowFraction, highFraction;  // settled SpeedForward / FORWARD_MAXSPEED
  };
  const Row rows[] = {
      // full forward: held close under the top speed (the forward axis is pitched 16 degrees down)
      {1.0f, 0.0f, 0.88f, 1.0f},
      // half forward: about half of it
      {0.5f, 0.0f, 0.44f, 0.5f},
      // full forward while climbing: the gate is 5 lower and the climb takes part of the capped total speed
      {1.0f, 1.0f, 0.75f, 34.0f / 39.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.forward << " " << r.climb);
    H& h = flyingHeli({0.0f, 200.0f, 0.0f});
    h.forceForward = r.forward;
    h.forceAltitude = r.climb;
    seconds(12.0f);
    float low = 1e9f, high = -1e9f, topTotal = 0.0f;
    for (int i = 0; i < 150; ++i) {
      steps(1);
      low = std::min(low, h.SpeedForward);
      high = std::max(high, h.SpeedForward);
      topTotal = std::max(topTotal, bodyOf(h).velocity().length());
    }
    EXPECT_GT(low, r.lowFraction * h.FORWARD_MAXSPEED);
    EXPECT_LT(high, r.highFraction * h.FORWARD_MAXSPEED);
    EXPECT_LT(high - low, 0.5f);  // settled, not oscillating
    // The cap keeps the speed at the top speed (one step's acceleration can show before it is applied).
    EXPECT_LT(topTotal, h.FORWARD_MAXSPEED + 1.0f);
    world_->destroy(&h.gameObject());
    steps(1);
  }
}

TEST_F(HelicopterAirTest, ForwardForceStopsAtTheGate) {
  // The forward acceleration is added only while SpeedForward is inside
  // (-BACKWARD_MAXSPEED x |forward|, |forward| x (FORWARD_MAXSPEED - climb x k)), k = 5 climbing, 3 otherwise.
  struct Row {
    float forward, climb, speed;  // speed: SpeedForward set just before the step (m/s)
    bool pushed;
  };
  const Row rows[] = {
      {1.0f, 0.0f, 38.5f, true},                                  // below the top speed
      {1.0f, 0.0f, 39.2f, false},                                 // above it
      {1.0f, 1.0f, 33.5f, true},                                  // climbing: the gate is at 39 - 5
      {1.0f, 1.0f, 34.5f, false},   {1.0f, -1.0f, 38.5f, true},   // descending: the gate is at 39 + 3
      {0.5f, 0.0f, 19.0f, true},                                  // half stick: half the top speed
      {0.5f, 0.0f, 19.9f, false},   {-1.0f, 0.0f, -11.0f, true},  // backwards: down to -BACKWARD_MAXSPEED (11.7)
      {-1.0f, 0.0f, -12.0f, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.forward << " " << r.climb << " " << r.speed);
    H& h = flyingHeli({0.0f, 300.0f, 0.0f});
    h.forceForward = r.forward;
    seconds(2.0f);  // the smoothed command and the tilt build up
    h.forceAltitude = r.climb;
    qm::Body& body = bodyOf(h);
    // Along the (pitched) forward axis, so that the speed is SpeedForward itself.
    const qm::Vec3 forward = h.transform().forward();
    body.setVelocity(forward * r.speed);
    steps(1);
    const float after = qm::Vec3::dot(body.velocity(), forward);
    const float dragOnly = r.speed * (1.0f - body.drag() * kStep);
    // A push adds |hMove.y| x 78 x 0.02 x cos 16 (at least 0.7 m/s); gravity along the axis and the speed cap
    // change it by well under 0.2.
    EXPECT_EQ(std::fabs(after - dragOnly) > 0.4f, r.pushed) << after - dragOnly;
    world_->destroy(&h.gameObject());
    steps(1);
  }
}

TEST_F(HelicopterAirTest, SpeedCapNeverRaisesASpeed) {
  // Created with a top speed of 39 (the square kept from creation), then changed.
  struct Row {
    float newTop, speed;
    float expectedLow, expectedHigh;  // speed after one step (drag and lift included)
  };
  const Row rows[] = {
      {50.0f, 45.0f, 42.5f, 45.5f},  // raised to 50: 45 is let through, not lifted to 50
      {15.0f, 30.0f, 28.0f, 30.5f},  // lowered to 15: 30 is under the creation square, left to the forward gate
      {15.0f, 45.0f, 13.5f, 15.5f},  // above the creation square: cut to the new top speed
      {39.0f, 45.0f, 37.0f, 39.5f},  // unchanged top speed: cut to 39
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.newTop << " " << r.speed);
    H& h = flyingHeli({0.0f, 300.0f, 0.0f});
    h.FORWARD_MAXSPEED = r.newTop;
    h.ChangeAllMaxspeed();
    EXPECT_EQ(h.FORWARD_MAXSPEED_SQUARE, 39.0f * 39.0f);
    bodyOf(h).setVelocity(qm::Vec3(0.0f, 0.0f, r.speed));
    steps(1);
    const float v = bodyOf(h).velocity().length();
    EXPECT_GE(v, r.expectedLow);
    EXPECT_LE(v, r.expectedHigh);
    world_->destroy(&h.gameObject());
    steps(1);
  }
}

TEST_F(HelicopterAirTest, TurnTorqueStopsWhenTheTurnCommandIsReleased) {
  H& h = flyingHeli({0.0f, 200.0f, 0.0f});
  h.forceRight = 1.0f;
  seconds(1.0f);
  const float turning = bodyOf(h).angularVelocity().y;
  EXPECT_GT(turning, 0.6f);                     // a right turn: yaw from +z towards +x
  EXPECT_LT(turning, h.TURN_MAXSPEED + 0.05f);  // held at the yaw-rate limit
  h.forceRight = 0.0f;
  // From the first released step on, no torque: only the angular drag acts, although hTurn still holds a drive.
  float previous = turning;
  for (int i = 0; i < 50; ++i) {
    steps(1);
    if (i == 0) {
      EXPECT_GT(std::fabs(h.hTurn), 5.0f);
    }
    const float w = bodyOf(h).angularVelocity().y;
    EXPECT_NEAR(w, previous * (1.0f - bodyOf(h).angularDrag() * kStep), 1e-3f) << "step " << i;
    previous = w;
  }
}

TEST_F(HelicopterAirTest, TiltFollowsTheSmoothedCommands) {
  H& h = flyingHeli({0.0f, 200.0f, 0.0f}, 30.0f);
  h.forceForward = 1.0f;
  h.forceStrafe = 1.0f;
  seconds(6.0f);
  const qm::Vec3 e = h.transform().eulerAngles();
  // Nose down by FORWARD_TILT_ACC and rolled right by STRAFE_TILT_ACC (roll is written as -hTilt.x). The held
  // forward command dithers between 1 and 1 - 0.03, the released turn command between 0 and -0.06 (0.9 degree
  // of left roll on average), and the turbulence wobble (frozen once the speed passes LAND_MAXSPEED) adds up to a
  // degree; the heading is kept.
  EXPECT_NEAR(e.x, 16.0f * 0.985f, 1.5f);
  EXPECT_NEAR(e.z, 360.0f - (15.0f - 0.9f), 1.5f);
  EXPECT_NEAR(e.y, 30.0f, 0.5f);
}

// --- height ray ----------------------------------------------------------------------------------------------

TEST_F(HelicopterAirTest, GroundDistanceFromTheHeightRay) {
  struct Row {
    const char* what;
    bool ground;
    float height;  // the helicopter's height above the ground's top
    float expected;
  };
  const Row rows[] = {
      {"nothing below", false, 50.0f, 300.0f},
      {"ground 50 below", true, 50.0f, 51.0f},  // cast from one unit above the helicopter
      {"ground out of reach", true, 320.0f, 300.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qm::GameObject* g = r.ground ? &slab(0.0f, 100.0f) : nullptr;
    H& h = flyingHeli({0.0f, r.height, 0.0f});
    EXPECT_NEAR(h.GroundDistance, r.expected, 0.5f);
    world_->destroy(&h.gameObject());
    if (g) world_->destroy(g);
    steps(1);
  }
}

TEST_F(HelicopterAirTest, GroundDistanceIsZeroWhenLanded) {
  slab(0.0f);
  H& h = spawnHeli({0.0f, 0.92f, 0.0f});
  seconds(0.5f);
  EXPECT_TRUE(h.IsOnGround);
  EXPECT_EQ(h.GroundDistance, 0.0f);
  EXPECT_EQ(h.SpeedTotal, 0.0f);
}

}  // namespace
}  // namespace flighttest
