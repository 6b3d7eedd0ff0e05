// The car controller's rules on their own: gear boundaries and shifts, how a command is read against the rolling
// direction, the steering angle and its speed, the motor torque and the engine revolutions.

#include "game/vehicles/CarDriveRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CarDriveRules, GearBoundaries) {
  struct Row {
    const char* what;
    int gears;
    float bias;
    std::vector<float> expected;
  };
  const Row rows[] = {
      // The default gearbox packs its five gears towards low speed.
      {"defaults", 5, 0.2f, {0.0f, 0.0848f, 0.1984f, 0.3696f, 0.6272f, 1.0f}},
      // A bias of one half spaces the gears evenly.
      {"even", 4, 0.5f, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
      // Above one half the gears pack towards top speed: f + (1 - (1 - f)^3 - f) * 0.6.
      {"high", 2, 0.8f, {0.0f, 0.725f, 1.0f}},
      // A bias of 0 gives the plain cube.
      {"cubic", 2, 0.0f, {0.0f, 0.125f, 1.0f}},
      // A single gear spans the whole range.
      {"one gear", 1, 0.2f, {0.0f, 1.0f}},
  };
  for (const Row& r : rows) {
    const std::vector<float> got = cardrive::gearBoundaries(r.gears, r.bias);
    ASSERT_EQ(got.size(), r.expected.size()) << r.what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], r.expected[i], 1e-5f) << r.what << " " << i;
  }
}

TEST(CarDriveRules, CommandAgainstRollingDirection) {
  struct Row {
    const char* what;
    float command, speed;
    float accel, targetAccel, brake;
    bool reversing;
  };
  constexpr float kSmall = 3.0f;  // m/s, a car of top speed 60
  const Row rows[] = {
      // Forwards at standstill drives.
      {"forward from rest", 0.7f, 0.0f, 0.7f, 0.7f, 0.0f, false},
      // Forwards while creeping backwards slower than smallSpeed still drives.
      {"forward creeping back", 1.0f, -2.0f, 1.0f, 1.0f, 0.0f, false},
      // Forwards while rolling backwards faster than smallSpeed brakes with the forward input's strength.
      {"forward rolling back", 0.6f, -5.0f, 0.0f, 0.0f, 0.6f, false},
      // Backwards while rolling forwards brakes with its absolute value.
      {"back rolling forward", -0.8f, 10.0f, 0.0f, 0.0f, 0.8f, false},
      // Nothing while rolling forwards brakes with nothing.
      {"none rolling forward", 0.0f, 10.0f, 0.0f, 0.0f, 0.0f, false},
      // Nothing at standstill counts as reversing.
      {"none at rest", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true},
      // Backwards at standstill reverses.
      {"back from rest", -0.5f, 1.0f, -0.5f, -0.5f, 0.0f, true},
      // Exactly smallSpeed forwards is still "standing" for a backwards command.
      {"back at smallSpeed", -1.0f, 3.0f, -1.0f, -1.0f, 0.0f, true},
  };
  for (const Row& r : rows) {
    const cardrive::CommandReading got = cardrive::readCommand(r.command, r.speed, kSmall);
    EXPECT_FLOAT_EQ(got.accel, r.accel) << r.what;
    EXPECT_FLOAT_EQ(got.targetAccel, r.targetAccel) << r.what;
    EXPECT_FLOAT_EQ(got.brake, r.brake) << r.what;
    EXPECT_EQ(got.reversing, r.reversing) << r.what;
  }
}

TEST(CarDriveRules, GearShifts) {
  const std::vector<float> gears = cardrive::gearBoundaries(5, 0.2f);  // 0, .0848, .1984, .3696, .6272, 1
  struct Row {
    const char* what;
    int gear;
    float speedFactor, skid;
    int expected;
  };
  const Row rows[] = {
      // Within its band the gear holds.
      {"holds", 2, 0.3f, 0.0f, 2},
      // Past the band's top it shifts up by one only, however fast.
      {"one up", 1, 0.9f, 0.0f, 2},
      // Below the band's bottom it shifts down by one only.
      {"one down", 4, 0.1f, 0.0f, 3},
      // A skid at the lock factor blocks the upshift.
      {"skid lock", 1, 0.3f, 0.1f, 1},
      // Just below the lock factor it shifts.
      {"skid below lock", 1, 0.3f, 0.099f, 2},
      // The skid never blocks a downshift.
      {"skid downshift", 3, 0.1f, 0.5f, 2},
      // The top gear is numGears - 1, even at full speed.
      {"top gear", 4, 1.0f, 0.0f, 4},
      // First gear at standstill stays.
      {"first at rest", 0, 0.0f, 0.0f, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(cardrive::shiftGear(r.gear, r.speedFactor, gears, r.skid, 0.1f), r.expected) << r.what;
}

TEST(CarDriveRules, SteeringAngleNarrowsWithSpeed) {
  const cardrive::SteeringSettings s;  // 28 degrees, 0.23 of it at full speed
  EXPECT_FLOAT_EQ(cardrive::steerTargetAngle(s, 0.0f, 1.0f), 28.0f);
  EXPECT_NEAR(cardrive::steerTargetAngle(s, 1.0f, 1.0f), 6.44f, 1e-5f);
  EXPECT_NEAR(cardrive::steerTargetAngle(s, 1.0f, -1.0f), -6.44f, 1e-5f);
  EXPECT_FLOAT_EQ(cardrive::steerTargetAngle(s, 0.5f, 0.5f), 0.5f * (28.0f + (6.44f - 28.0f) * 0.5f));
}

TEST(CarDriveRules, SteeringResponse) {
  const cardrive::SteeringSettings s;  // 200 deg/s, half of it at full speed, x2 centring, x4 opposite lock
  struct Row {
    const char* what;
    float curved, input, angle, expected;
  };
  const Row rows[] = {
      // Turning further the way the wheels point, at rest.
      {"same way at rest", 0.0f, 1.0f, 10.0f, 200.0f},
      // At full speed the response halves.
      {"same way at speed", 1.0f, 1.0f, 10.0f, 100.0f},
      // Letting go of the wheel centres twice as fast.
      {"centring", 0.0f, 0.0f, 10.0f, 400.0f},
      // Steering against the current angle is four times as fast.
      {"opposite lock", 0.0f, -1.0f, 10.0f, 800.0f},
      // Letting go with the wheels turned left: centring and against the angle (0 counts as positive).
      {"centring from left", 0.0f, 0.0f, -10.0f, 1600.0f},
  };
  for (const Row& r : rows)
    EXPECT_FLOAT_EQ(cardrive::steerResponse(s, r.curved, r.input, r.angle), r.expected) << r.what;
}

TEST(CarDriveRules, MotorTorque) {
  struct Row {
    const char* what;
    float speedFactor, curved;
    bool reversing;
    float accel, expected;
  };
  const Row rows[] = {
      // Full torque from standstill.
      {"rest", 0.0f, 0.0f, false, 1.0f, 35.0f},
      // Half way by the curved factor: between 35 and 10.
      {"half curved", 0.29289f, 0.5f, false, 1.0f, 22.5f},
      // At top speed the low end is 0: no more push.
      {"top speed", 1.0f, 1.0f, false, 1.0f, 0.0f},
      // Reversing falls by the plain speed factor and the torque is negative.
      {"reversing", 0.5f, 0.0f, true, -1.0f, -22.5f},
      // Part throttle scales it.
      {"part throttle", 0.0f, 0.0f, false, 0.4f, 14.0f},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(cardrive::motorTorque(35.0f, 10.0f, r.speedFactor, r.curved, r.reversing, r.accel), r.expected, 1e-3f)
        << r.what;
}

TEST(CarDriveRules, RevsRiseWithinAGearAndDropAtTheShift) {
  // In first gear the revs sweep from 0 to the boundary.
  EXPECT_FLOAT_EQ(cardrive::revsFactor(0, 5, 0.0f, 0.8f), 0.0f);
  EXPECT_FLOAT_EQ(cardrive::revsFactor(0, 5, 1.0f, 0.8f), 0.8f);
  for (int gear = 0; gear + 1 < 5; ++gear) {
    const float top = cardrive::revsFactor(gear, 5, 1.0f, 0.8f);
    const float next = cardrive::revsFactor(gear + 1, 5, 0.0f, 0.8f);
    EXPECT_LT(cardrive::revsFactor(gear, 5, 0.2f, 0.8f), top) << gear;
    EXPECT_LT(next, top) << "the revs drop when shifting up from gear " << gear;
    EXPECT_LE(top, 1.0f);
  }
}

}  // namespace
