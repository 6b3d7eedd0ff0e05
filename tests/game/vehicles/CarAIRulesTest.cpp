// The car driver's rules on their own: caution by distance and by direction, the desired speed, the throttle with
// its two sensitivities, the steering and the command of a car without a target.

#include "game/vehicles/CarAIRules.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTop = 20.0f;  // m/s

TEST(CarAIRules, DesiredSpeedByDistance) {
  const carai::CautionSettings s;  // 100 m, 50 degrees, 30 degrees per rad/s
  struct Row {
    const char* what;
    float distance, turnRate, share;  // share of top speed aimed for
  };
  const Row rows[] = {
      // Far away: top speed.
      {"100 m", 100.0f, 0.0f, 1.0f},
      {"300 m", 300.0f, 0.0f, 1.0f},
      // Half way in: Lerp(top, 0.05 top, 0.5).
      {"50 m", 50.0f, 0.0f, 0.525f},
      // At the target: the cautious share.
      {"at target", 0.0f, 0.0f, 0.05f},
      // Turning at 50/30 rad/s is full caution whatever the distance.
      {"turning fast", 500.0f, 50.0f / 30.0f, 0.05f},
      // Turning at half that rate is half caution, and the larger of the two rules wins.
      {"turning half", 500.0f, 25.0f / 30.0f, 0.525f},
      {"distance wins", 25.0f, 25.0f / 30.0f, 1.0f - 0.75f * 0.95f},
  };
  for (const Row& r : rows) {
    const float caution = carai::cautionByDistance(s, r.distance, r.turnRate);
    EXPECT_NEAR(carai::desiredSpeed(kTop, 0.05f, caution), r.share * kTop, 1e-4f) << r.what;
  }
}

TEST(CarAIRules, CautionSwitchedOffByZeroSettings) {
  carai::CautionSettings s;
  s.cautiousMaxDistance = 0.0f;
  EXPECT_FLOAT_EQ(carai::cautionByDistance(s, 0.0f, 0.0f), 0.0f);
  s.cautiousMaxAngle = 0.0f;
  EXPECT_FLOAT_EQ(carai::cautionByDistance(s, 0.0f, 10.0f), 0.0f);
  EXPECT_FLOAT_EQ(carai::cautionByDirection(s, {0, 0, 1}, {1, 0, 0}, 10.0f), 0.0f);
}

TEST(CarAIRules, CautionByDirection) {
  const carai::CautionSettings s;
  struct Row {
    const char* what;
    qm::Vec3 course, facing;
    float turnRate, expected;
  };
  const Row rows[] = {
      // Going the way the target faces: no caution.
      {"aligned", {0, 0, 5}, {0, 0, 1}, 0.0f, 0.0f},
      // A 25 degree turn ahead is half of the 50 degree full caution.
      {"25 degrees", {0, 0, 1}, {0.42261826f, 0, 0.90630779f}, 0.0f, 0.5f},
      // A right angle is past full caution.
      {"right angle", {0, 0, 1}, {1, 0, 0}, 0.0f, 1.0f},
      // A car standing still has no course to compare: only the turning rate counts.
      {"no course", {0, 0, 0}, {1, 0, 0}, 0.0f, 0.0f},
      {"no course turning", {0, 0, 0}, {1, 0, 0}, 25.0f / 30.0f, 0.5f},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(carai::cautionByDirection(s, r.course, r.facing, r.turnRate), r.expected, 1e-4f) << r.what;
}

TEST(CarAIRules, ThrottleUsesBrakeSensitivityWhenTooFast) {
  struct Row {
    const char* what;
    float desired, speed, wander, noise, expected;
  };
  const Row rows[] = {
      // 10 m/s too fast: 1 x 10, clamped to a full brake.
      {"too fast", 10.0f, 20.0f, 0.0f, 0.0f, -1.0f},
      // 0.3 m/s too fast brakes 0.3.
      {"slightly fast", 10.0f, 10.3f, 0.0f, 0.0f, -0.3f},
      // 10 m/s too slow: 0.04 x 10.
      {"too slow", 20.0f, 10.0f, 0.0f, 0.0f, 0.4f},
      // The wander scales the command by 0.9 + 0.1 x noise.
      {"wander low", 20.0f, 10.0f, 0.1f, 0.0f, 0.36f},
      {"wander high", 20.0f, 10.0f, 0.1f, 1.0f, 0.4f},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(carai::throttleCommand(r.desired, r.speed, 0.04f, 1.0f, r.wander, r.noise), r.expected, 1e-5f)
        << r.what;
}

TEST(CarAIRules, SteeringTowardsTheAimPoint) {
  struct Row {
    const char* what;
    qm::Vec3 aim;
    float speed, expected;
  };
  const Row rows[] = {
      // Straight ahead.
      {"ahead", {0, 0, 10}, 5.0f, 0.0f},
      // 10 degrees to the right: 0.05 per degree.
      {"10 right", {1.7632698f, 0, 10}, 5.0f, 0.5f},
      // Left is negative.
      {"10 left", {-1.7632698f, 0, 10}, 5.0f, -0.5f},
      // Far off to the side is clamped to full lock.
      {"beside", {10, 0, 0}, 5.0f, 1.0f},
      // Rolling backwards reverses the sense.
      {"reversing", {1.7632698f, 0, 10}, -1.0f, -0.5f},
      // Height does not count.
      {"above", {0, 50, 10}, 5.0f, 0.0f},
  };
  for (const Row& r : rows) EXPECT_NEAR(carai::steerCommand(r.aim, 0.05f, r.speed), r.expected, 1e-4f) << r.what;
}

TEST(CarAIRules, IdleCommandBrakesInProportionToSpeed) {
  struct Row {
    float speed, expected;
  };
  const Row rows[] = {{0.5f, -0.5f}, {3.0f, -1.0f}, {0.0f, 0.0f}, {-0.25f, 0.25f}, {-4.0f, 1.0f}};
  for (const Row& r : rows) EXPECT_FLOAT_EQ(carai::idleCommand(r.speed), r.expected) << r.speed;
}

}  // namespace
