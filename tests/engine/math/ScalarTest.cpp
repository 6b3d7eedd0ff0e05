/*
 * Checks the scalar helpers against tables of hand-worked results, mostly at the edges: empty
 * ranges, whole turns, exact halves, zero and overshoot. The rows are plain numbers handed to the
 * function in order, and the label is printed when a row fails. The spring tests at the end work
 * out one step by hand from the same formula, and the angle form reuses it after choosing the
 * shorter way round.
 */
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm::math {
namespace {

// The meaning of c depends on the function under test: the fraction t for the lerps, the value to
// locate for inverseLerp, the largest step for moveTowards.
struct Row3 {
  const char* what;
  float a, b, c;
  float expected;
};

TEST(ScalarInterpolation, LerpClampsUnclampedDoesNotInverseLerpIsZeroForAnEmptyRange) {
  const Row3 lerps[] = {
      {"half way", 0, 10, 0.5f, 5},
      {"t above 1 stops at b", 0, 10, 1.5f, 10},
      {"t below 0 stays at a", 0, 10, -1, 0},
      {"descending range", 10, 0, 0.25f, 7.5f},
  };
  for (const Row3& r : lerps) EXPECT_FLOAT_EQ(lerp(r.a, r.b, r.c), r.expected) << r.what;

  const Row3 unclamped[] = {
      {"past b", 0, 10, 1.5f, 15},
      {"before a", 0, 10, -1, -10},
  };
  for (const Row3& r : unclamped) EXPECT_FLOAT_EQ(lerpUnclamped(r.a, r.b, r.c), r.expected) << r.what;

  // A descending range works without a special case: (2.5 - 10) / (0 - 10) = 0.75. With a = b that
  // division would be by zero, so the result is set to 0 wherever the value lies.
  const Row3 inverses[] = {
      {"inside", 0, 10, 5, 0.5f},
      {"above the range clamps to 1", 0, 10, 15, 1},
      {"below the range clamps to 0", 0, 10, -5, 0},
      {"descending range", 10, 0, 2.5f, 0.75f},
      {"a = b at the value", 5, 5, 5, 0},
      {"a = b elsewhere", 5, 5, 7, 0},
  };
  for (const Row3& r : inverses) EXPECT_FLOAT_EQ(inverseLerp(r.a, r.b, r.c), r.expected) << r.what;
}

TEST(ScalarMoveTowards, StepsByTheLimitAndNeverOvershoots) {
  const Row3 rows[] = {
      {"up by the step", 0, 10, 3, 3},   {"the last step lands on the target", 9, 10, 3, 10},
      {"down by the step", 10, 0, 4, 6}, {"down past the target lands on it", 1, 0, 5, 0},
      {"already there", 5, 5, 1, 5},
  };
  for (const Row3& r : rows) EXPECT_FLOAT_EQ(moveTowards(r.a, r.b, r.c), r.expected) << r.what;
}

// 1e-45f rounds to the smallest positive float, so these lines leave no dead band around zero;
// only values truly below it count as negative.
TEST(ScalarSign, ZeroCountsAsPositive) {
  EXPECT_EQ(sign(0.0f), 1.0f);
  EXPECT_EQ(sign(-0.0f), 1.0f);
  EXPECT_EQ(sign(1e-45f), 1.0f);
  EXPECT_EQ(sign(-1e-45f), -1.0f);
  EXPECT_EQ(sign(-3.0f), -1.0f);
}

TEST(ScalarAngles, RepeatDeltaAngleAndLerpAngleWrapAsDocumented) {
  struct Row2 {
    const char* what;
    float a, b;
    float expected;
  };
  // The result takes the sign of the period, unlike fmod: -10 with period 360 gives 350, where
  // fmod would give -10.
  const Row2 repeats[] = {
      {"above one period", 370, 360, 10},      {"negative", -10, 360, 350},
      {"exactly two periods", 720, 360, 0},    {"fractional length", 2.5f, 1, 0.5f},
      {"negative fraction", -0.25f, 1, 0.75f},
  };
  for (const Row2& r : repeats) EXPECT_FLOAT_EQ(repeat(r.a, r.b), r.expected) << r.what;

  // Differences lie above -180 and up to +180 inclusive, so exactly half a turn is positive
  // whichever way it was written. 181 becomes 181 - 360 = -179.
  const Row2 deltas[] = {
      {"half a turn ahead is +180", 0, 180, 180},
      {"half a turn behind is also +180", 0, -180, 180},
      {"half a turn from an offset start", 10, 190, 180},
      {"just past half a turn goes back", 0, 181, -179},
      {"across north forwards", 350, 10, 20},
      {"across north backwards", 10, 350, -20},
      {"more than a turn", 0, 540, 180},
      {"whole turns are ignored", -720, 30, 30},
  };
  for (const Row2& r : deltas) EXPECT_FLOAT_EQ(deltaAngle(r.a, r.b), r.expected) << r.what;

  // The result is a plus the clamped t times the shortest difference, left unwrapped: 350 + 0.5 *
  // 20 = 360. Callers that need 0 to 360 must wrap it themselves.
  const Row3 lerps[] = {
      {"across north upwards (not wrapped)", 350, 10, 0.5f, 360},
      {"across north downwards", 10, 350, 0.5f, 0},
      {"the short way is backwards", 0, 270, 0.5f, -45},
      {"t clamps", 0, 90, 2, 90},
  };
  for (const Row3& r : lerps) EXPECT_FLOAT_EQ(lerpAngle(r.a, r.b, r.c), r.expected) << r.what;
}

// std::round would differ here, as it takes halves away from zero: 2.5 to 3 rather than 2.
TEST(ScalarRounding, HalvesGoToTheEvenNeighbour) {
  struct Row {
    float v;
    int expected;
  };
  const Row rows[] = {
      {0.5f, 0},  {1.5f, 2},   {2.5f, 2},    {3.5f, 4},  // positive halves
      {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},              // negative halves
      {0.49f, 0}, {2.51f, 3},  {-2.51f, -3}, {7.0f, 7},  // not halves
  };
  for (const Row& r : rows) EXPECT_EQ(roundToInt(r.v), r.expected) << r.v;
}

TEST(ScalarApproximately, IsRelativeAndExactAgainstZero) {
  struct Row {
    const char* what;
    float a, b;
    bool expected;
  };
  // The allowance scales with the size of the values: 0.5 passes at a million, yet 1e-5 fails at
  // 1. Against zero it all but vanishes, so code testing for nearly zero needs its own threshold.
  const Row rows[] = {
      {"one float step apart near 1", 1.0f, 1.0000001f, true},
      {"1e-5 apart near 1", 1.0f, 1.00001f, false},
      {"half a unit apart near a million (relative)", 1e6f, 1e6f + 0.5f, true},
      {"negative neighbours", -1.0f, -1.0000001f, true},
      {"opposite signs", 1.0f, -1.0f, false},
      {"zero and a tiny value are not equal", 0.0f, 1e-7f, false},
      {"zero and a very tiny value are not equal", 0.0f, 1e-30f, false},
      {"zero and zero", 0.0f, 0.0f, true},
  };
  for (const Row& r : rows) EXPECT_EQ(approximately(r.a, r.b), r.expected) << r.what;
}

// One step of 0.1 s with smoothTime 1: omega = 2, x = 0.2, e = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008)
// = 0.8189472.
TEST(ScalarSmoothDamp, FollowsTheSpringFormulaForOneStep) {
  struct Case {
    const char* what;
    float current, target, velocity, maxSpeed;
    float expected, expectedVelocity;
  };
  const Case cases[] = {
      // change -10, temp -2: velocity 4e, out 10 - 12e.
      {"free step", 0, 10, 0, 1000, 0.1726341f, 3.2757886f},
      // change clamped to -2 (maxSpeed * smoothTime), temp -0.4: velocity 0.8e, out 2 - 2.4e.
      {"change clamped by the top speed", 0, 10, 0, 2, 0.0345268f, 0.6551577f},
      // A fast approach would end past 10: it stops on the target with no velocity left.
      {"overshoot snaps to the target", 9.99f, 10, 50, 1000, 10, 0},
      // The same going down.
      {"overshoot downwards", -9.99f, -10, -50, 1000, -10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, because smoothDamp reads the velocity and writes the new one back through the same
    // argument.
    float velocity = c.velocity;
    EXPECT_NEAR(smoothDamp(c.current, c.target, velocity, 1.0f, c.maxSpeed, 0.1f), c.expected, 1e-5f);
    EXPECT_NEAR(velocity, c.expectedVelocity, 1e-5f);
  }
}

TEST(ScalarSmoothDamp, AngleFormTakesTheShortWayRound) {
  // 350 towards 10 is +20: target 370, change -20, temp -4; out 370 - 24e.
  float velocity = 0;
  EXPECT_NEAR(smoothDampAngle(350, 10, velocity, 1.0f, 1000, 0.1f), 350.34527f, 1e-3f);
  EXPECT_NEAR(velocity, 6.5515772f, 1e-4f);
}

// A zero smooth time would make omega = 2 / 0. The huge top speed keeps maxSpeed * smoothTime from
// holding the step back, so one step should all but reach the target.
TEST(ScalarSmoothDamp, AZeroSmoothTimeIsStillFinite) {
  float velocity = 0;
  const float out = smoothDamp(0, 10, velocity, 0.0f, 1e9f, 0.02f);
  EXPECT_NEAR(out, 10.0f, 1e-3f);
  EXPECT_TRUE(std::isfinite(velocity));
}

}  // namespace
}  // namespace qm::math
