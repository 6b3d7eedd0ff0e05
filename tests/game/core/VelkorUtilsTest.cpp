/*
 * Checks the helper functions through tables of inputs and expected results, most of them worked
 * out by hand so that each row isolates one branch or edge. The functions under test are static,
 * but several read process-wide state: Config for the quality and mission lookups, the clock and
 * log for Log, and the random generator for the choices. The fixture therefore resets Config
 * around each test, while seeds and clock values are set inside the tests that need them. The
 * numeric follow tests share one row type whose parameters change meaning from test to test.
 */
#include "game/core/VelkorUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/core/Config.h"

namespace {

using qm::Vec3;

class VelkorUtilsTest : public testing::Test {
 protected:
  void SetUp() override { Config::resetToDefaults(); }
  // Resets again afterwards because tests here leave a changed Quality or a filled mission list in
  // Config, which other tests in the same process would see.
  void TearDown() override { Config::resetToDefaults(); }

  // Returns an empty string when nothing was logged, so a missing line fails the comparison
  // instead of reading the back of an empty vector.
  static std::string lastLogLine() {
    const auto lines = qm::log::recent(1);
    return lines.empty() ? std::string() : lines.back();
  }
};

TEST_F(VelkorUtilsTest, LogPrefixesTheGameTimeAndSpellsBoolsOut) {
  struct Case {
    const char* what;
    double seconds;
    std::function<void()> write;
    std::string expected;
  };
  // The literal row guards the choice of overload: C++ prefers turning a const char* into a bool
  // over building a std::string, so without a fitting overload "hello" would print as True.
  const Case cases[] = {
      {"text", 12.25, [] { VelkorUtils::Log(std::string("winch out")); }, "12.25 : winch out"},
      {"a literal is text, not a bool", 1.5, [] { VelkorUtils::Log("hello"); }, "1.5 : hello"},
      {"whole seconds have no decimals", 3, [] { VelkorUtils::Log(0.1f); }, "3 : 0.1"},
      {"true", 0.5, [] { VelkorUtils::Log(true); }, "0.5 : True"},
      {"false", 0.5, [] { VelkorUtils::Log(false); }, "0.5 : False"},
      {"an int", 2, [] { VelkorUtils::Log(42); }, "2 : 42"},
  };
  qm::World world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clock is set by hand and no frame runs, so the prefix is exactly the chosen number.
    qm::time().realtimeSinceStartup = c.seconds;
    c.write();
    const std::string line = lastLogLine();
    // The log puts its own text in front, so just the end is compared. The leading space pins the
    // start of the number: without it "2 : 42" would also accept "12 : 42".
    EXPECT_TRUE(line.ends_with(" " + c.expected)) << line;
  }
}

TEST_F(VelkorUtilsTest, LogWithoutAWorldCountsFromZero) {
  // The test means nothing if a world is still alive, so it stops here in that case.
  ASSERT_FALSE(qm::World::hasCurrent());
  VelkorUtils::Log("start");
  EXPECT_TRUE(lastLogLine().ends_with(" 0 : start")) << lastLogLine();
}

TEST_F(VelkorUtilsTest, FloatTextIsTheShortestRoundTripInPlainOrExponentForm) {
  struct Case {
    float value;
    const char* expected;
  };
  // Digits are the fewest that read back as the same float. 123456789 is held as 123456792, for
  // which 12345679 is enough, and a zero fills the last place: 123456790. The exponent has a sign
  // and at least two digits.
  const Case cases[] = {
      {0.0f, "0"},
      {1.5f, "1.5"},
      {12.25f, "12.25"},
      {0.1f, "0.1"},
      {-60.0f, "-60"},
      {-0.0001f, "-0.0001"},  // plain
      {1e-5f, "1E-05"},
      {1e9f, "1E+09"},
      {1.5e10f, "1.5E+10"},         // exponent form
      {123456789.0f, "123456790"},  // nine integer digits stay plain
      {3.4028235e38f, "3.4028235E+38"},
  };
  for (const Case& c : cases) EXPECT_EQ(VelkorUtils::floatText(c.value), c.expected) << c.value;
}

TEST_F(VelkorUtilsTest, RandomChoicesCoverTheirValuesOnly) {
  // A fixed seed makes the draws repeatable, so the bounds below, 1600 to 2400 of 4000, cannot
  // fail by chance from run to run.
  qm::Random::seed(7);
  std::set<int> ints, signs;
  int trues = 0;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    ints.insert(VelkorUtils::nbRandom(5));
    signs.insert(VelkorUtils::nbRandomSens());
    trues += VelkorUtils::nbRandomIf() ? 1 : 0;
  }
  // The argument is an exclusive upper bound: 5 gives 0 to 4.
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(signs, (std::set<int>{-1, 1}));
  EXPECT_GT(trues, draws * 4 / 10);
  EXPECT_LT(trues, draws * 6 / 10);
}

TEST_F(VelkorUtilsTest, RandomSens3MapsItsDrawToMinusOnePlusOneOrZero) {
  // Replays the same draws: 0 gives -1, 1 gives +1, 2 gives 0.
  qm::Random::seed(99);
  std::vector<int> draws;
  for (int i = 0; i < 300; ++i) draws.push_back(qm::Random::range(0, 3));
  // Seeding again restarts the same sequence. The comparison works because nbRandomSens3 takes
  // exactly one range(0, 3) draw per call; a second draw would shift every later result.
  qm::Random::seed(99);
  const int expected[] = {-1, 1, 0};
  for (int d : draws) ASSERT_EQ(VelkorUtils::nbRandomSens3(), expected[d]);
}

TEST_F(VelkorUtilsTest, QualityPicksTheComponentOfItsLevel) {
  struct Case {
    int quality;
    float expected;
  };
  // Level -1 picks x and 0 picks y. Everything else, including values that are not a level, falls
  // to z.
  const Case cases[] = {{-1, 300}, {0, 500}, {1, 550}, {2, 550}, {-2, 550}};
  for (const Case& c : cases) {
    Config::Quality = c.quality;
    EXPECT_EQ(VelkorUtils::QualityToV3({300, 500, 550}), c.expected) << c.quality;
  }
}

TEST_F(VelkorUtilsTest, NormalizeAngleShortAndLongWays) {
  struct Case {
    const char* what;
    Vec3 pos, pos2;
    bool shortAngle;
    Vec3 expected;
  };
  // The result is pos2 moved by whole turns, axis by axis, so that a plain interpolation from pos
  // takes the wanted way round. On the long way, 10 to 20 becomes 380, while an axis with no gap
  // stays as it is: 5 to 5 remains 5.
  const Case cases[] = {
      // x: 10 -> 350 is shorter through 0; y: 350 -> 10 is shorter through 360; z: already short.
      {"short way, each axis on its own", {10, 350, 0}, {350, 10, 90}, true, {-10, 370, 90}},
      // Exactly half a turn is left alone; 181 either way is moved.
      {"short way at half a turn", {0, 0, 0}, {180, 181, -181}, true, {180, -179, 179}},
      // The long way always adds 360, whichever way the short way went.
      {"long way adds 360", {10, 20, 5}, {20, 10, 5}, false, {380, 370, 5}},
      {"long way leaves half a turn and more alone", {0, 0, 0}, {200, 180, -179}, false, {200, 180, 181}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(VelkorUtils::normalizeAngle(c.pos, c.pos2, c.shortAngle), c.expected);
  }
}

TEST_F(VelkorUtilsTest, AngleWrapsAndRanges) {
  struct Wrap {
    float angle, expected;
  };
  // Values beyond half a turn move by 360 once: 540 becomes 180 and 900 becomes 540. Both 180 and
  // -180 are kept, so the two spellings of half a turn are not merged.
  const Wrap wraps[] = {
      {540, 180}, {-200, 160}, {190, -170},  {180, 180},   {-180, -180},
      {45, 45},   {900, 540},  {-600, -240}, {-540, -180},  // one wrap only, even when still out of range
  };
  for (const Wrap& w : wraps) EXPECT_EQ(VelkorUtils::Angle180(w.angle), w.expected) << w.angle;

  // The second argument is the centre and the third the distance allowed on either side, so 10 and
  // 5 cover 5 to 15.
  EXPECT_TRUE(VelkorUtils::IsInRange(5, 10, 5));   // lower edge included
  EXPECT_TRUE(VelkorUtils::IsInRange(15, 10, 5));  // upper edge included
  EXPECT_FALSE(VelkorUtils::IsInRange(15.01f, 10, 5));
  EXPECT_FALSE(VelkorUtils::IsInRange(4.99f, 10, 5));
}

// The fields a, b and c stand for the function's extra arguments in order; a row fills unused ones
// with 0.
struct FollowCase {
  const char* what;
  float current, target, a, b, c;
  float expected;
};

TEST_F(VelkorUtilsTest, SmoothFollowApproachesAtAFixedRateAndStopsAtZeroFirst) {
  // A change of side takes two calls. From 0.5 towards -2 the first call stops at -0.0001 and the
  // next gives -1.0001. The tiny offset is needed because 0 counts as positive: stopping at 0
  // would repeat the first step for ever.
  const FollowCase cases[] = {
      {"positive towards a negative target stops just below zero", 0.5f, -2, 1, 0, 0, -0.0001f},
      {"negative towards a positive target stops at zero", -0.5f, 2, 1, 0, 0, 0},
      {"zero counts as positive", 0, -2, 1, 0, 0, -0.0001f},
      {"negative towards zero (positive) stops at zero at once", -1, 0, 0.5f, 0, 0, 0},
      {"the last step lands on the target", 1, 1.5f, 1, 0, 0, 1.5f},
      {"up by the increase", 0, 5, 1, 0, 0, 1},
      {"down by the increase", 3, 1, 0.5f, 0, 0, 2.5f},
      {"down onto the target", 1.2f, 1, 0.5f, 0, 0, 1},
      {"negative side towards a deeper target", -0.0001f, -2, 1, 0, 0, -1.0001f},
      {"at the target", 2, 2, 1, 0, 0, 2},
  };
  for (const FollowCase& c : cases)
    EXPECT_FLOAT_EQ(VelkorUtils::SmoothFollow(c.current, c.target, c.a), c.expected) << c.what;
}

TEST_F(VelkorUtilsTest, LerpFollowStepUsesTheDifferenceOfMagnitudes) {
  // a = InverseSpeed, b = maxSpeedFwd, c = maxSpeedBack
  const FollowCase cases[] = {
      {"capped going up", 10, 20, 2, 3, 3, 3},
      {"proportional near the target", 19, 20, 2, 3, 3, 0.5f},
      {"equal magnitudes give no step", -5, 5, 2, 3, 3, 0},
      {"capped going down by the back limit", 20, 10, 2, 3, 1, -1},
      {"a step past the target is cut to it", 10.2f, 10, 0.1f, 3, 3, -0.2f},
      {"approximately equal gives 0", 100, 100.00001f, 0.001f, 3, 3, 0},
      {"approximately equal is relative", 1e6f, 1e6f + 0.5f, 0.001f, 3, 3, 0},
  };
  for (const FollowCase& c : cases)
    EXPECT_NEAR(VelkorUtils::LerpFollowStep(c.current, c.target, c.a, c.b, c.c), c.expected, 1e-6f) << c.what;
}

TEST_F(VelkorUtilsTest, LerpFollowStepChangeSignUsesTheChangeRateAcrossZero) {
  // a = InverseSpeed, b = maxSpeed, c = maxSpeedChange
  const FollowCase cases[] = {
      {"crossing up uses the change rate", -5, 5, 2, 3, 1, 1},
      {"crossing down uses the change rate", 5, -5, 2, 3, 1, -1},
      {"zero counts as positive, so this crosses", 0, -4, 2, 3, 1, -1},
      {"a crossing step past the target is cut to it", -0.5f, 0.2f, 1, 3, 1, 0.7f},
      {"towards zero is not a crossing", -5, 0, 2, 3, 1, 2.5f},
      {"same side, capped", 2, 10, 2, 3, 1, 3},
      {"same side, proportional", 9, 10, 2, 3, 1, 0.5f},
      {"at the target", 4, 4, 2, 3, 1, 0},
  };
  for (const FollowCase& c : cases)
    EXPECT_NEAR(VelkorUtils::LerpFollowStepChangeSign(c.current, c.target, c.a, c.b, c.c), c.expected, 1e-6f) << c.what;
}

TEST_F(VelkorUtilsTest, DividedStepsTakeTheShortestAngleAndIgnoreTinyGaps) {
  // a = InverseSpeed
  const FollowCase angles[] = {
      {"across north forwards", 350, 10, 4, 0, 0, 5},
      {"across north backwards", 10, 350, 4, 0, 0, -5},
      {"half a turn ahead", 0, 180, 2, 0, 0, 90},
      {"half a turn behind is also ahead", 0, -180, 2, 0, 0, 90},
      {"a whole turn apart is aligned", 30, 390, 1, 0, 0, 0},
      {"under 0.001 degrees", 30, 30.0005f, 1, 0, 0, 0},
      {"just over 0.001 degrees", 0, 0.002f, 1, 0, 0, 0.002f},
  };
  for (const FollowCase& c : angles)
    EXPECT_NEAR(VelkorUtils::DividedFollowAngleStep(c.current, c.target, c.a), c.expected, 1e-5f) << c.what;

  const FollowCase steps[] = {
      {"up", 0, 10, 4, 0, 0, 2.5f},
      {"down", 10, 0, 4, 0, 0, -2.5f},
      {"under 0.001", 1, 1.0009f, 1, 0, 0, 0},
      {"over 0.001", 1, 1.002f, 2, 0, 0, 0.001f},
  };
  for (const FollowCase& c : steps)
    EXPECT_NEAR(VelkorUtils::DividedFollowStep(c.current, c.target, c.a), c.expected, 1e-6f) << c.what;

  // Each axis is treated alone: y has a gap of 0.0005, below the 0.001 threshold, and stays at 0
  // while x and z move by half their gap.
  EXPECT_EQ(VelkorUtils::SmoothVector({0, 0, 0}, {4, 0.0005f, -8}, 2), Vec3(2, 0, -4));
}

TEST_F(VelkorUtilsTest, AngleTarget01FallsLinearlyToZeroAtTheOffset) {
  // a = offset
  const FollowCase cases[] = {
      {"aligned", 0, 0, 30, 0, 0, 1},
      {"half the offset ahead", 0, 15, 30, 0, 0, 0.5f},
      {"half the offset behind", 0, -15, 30, 0, 0, 0.5f},
      {"across north", 350, 5, 30, 0, 0, 0.5f},
      {"past the offset", 0, 45, 30, 0, 0, 0},
      {"opposite", 0, 180, 30, 0, 0, 0},
  };
  for (const FollowCase& c : cases)
    EXPECT_NEAR(VelkorUtils::AngleTarget01(c.current, c.target, c.a), c.expected, 1e-6f) << c.what;
}

TEST_F(VelkorUtilsTest, TextAndSmallConversions) {
  struct Ordinal {
    int nb;
    const char* expected;
  };
  const Ordinal ordinals[] = {
      {0, "0"},       {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
      {11, "11th"},   {12, "12th"}, {13, "13th"}, {21, "21th"}, {22, "22th"},  // no special teens or twenties
      {101, "101th"}, {-1, "-1th"},
  };
  for (const Ordinal& o : ordinals) EXPECT_EQ(VelkorUtils::NbToPos(o.nb), o.expected) << o.nb;

  EXPECT_TRUE(VelkorUtils::IntToBool(-3));
  EXPECT_FALSE(VelkorUtils::IntToBool(0));
  EXPECT_EQ(VelkorUtils::BoolToInt(true), 1);
  EXPECT_EQ(VelkorUtils::BoolToInt(false), 0);
  EXPECT_EQ(VelkorUtils::V3ToV2({1, 2, 3}), qm::Vec2(1, 3));
  // Adds the absolute gaps in x and z and ignores height: 3 + 4 = 7, where the straight line would
  // be 5. Compare it with limits meant for this sum, not with true distances.
  EXPECT_EQ(VelkorUtils::DistanceFast({0, 100, 0}, {3, 0, -4}), 7.0f);
  EXPECT_EQ(VelkorUtils::DistanceFast({-2, 0, 5}, {-7, 9, 1}), 9.0f);
}

TEST_F(VelkorUtilsTest, MissionLookupFindsTheFirstMatchOrFallsBackToZero) {
  // Relies on the reset in SetUp having emptied the catalogue.
  EXPECT_EQ(VelkorUtils::MissionGetPosFromId(5), 0);  // empty catalogue
  for (int id : {1, 5, 5, 9}) {
    OneMission m;
    m.Id = id;
    Config::AllMissions.push_back(m);
  }
  EXPECT_EQ(VelkorUtils::MissionGetPosFromId(1), 0);
  // The result is an index, not an id. Id 5 is stored at 1 and 2 and the first one wins. A miss
  // gives 0, the same as a match on the first mission, so the result alone does not tell a caller
  // whether the id exists.
  EXPECT_EQ(VelkorUtils::MissionGetPosFromId(5), 1);
  EXPECT_EQ(VelkorUtils::MissionGetPosFromId(9), 3);
  EXPECT_EQ(VelkorUtils::MissionGetPosFromId(7), 0);
  EXPECT_EQ(VelkorUtils::MissionGetPosFromId(0), 0);
}

}  // namespace
