/*
 * Checks the bounds, spread and repeatability of a random generator whose state is shared by all
 * callers through static functions. Each test therefore seeds it before drawing, which makes the
 * draws the same on every run, whatever ran earlier.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace qm {
namespace {

constexpr int kDraws = 20000;

TEST(Random, IntegerRangeExcludesTheTopAndReachesBothEnds) {
  struct Case {
    const char* what;
    int lo, hi;
  };
  const Case cases[] = {
      {"small positive", 0, 3},
      {"across zero", -5, 5},
      {"two values", 7, 9},
      {"whole int range", -2147483647 - 1, 2147483647},
  };
  Random::seed(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Start at the opposite ends so that the first draw replaces them.
    int lowest = c.hi, highest = c.lo;
    for (int i = 0; i < kDraws; ++i) {
      const int v = Random::range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // Only a narrow range is sure enough to show both ends in 20000 draws. The subtraction is
    // widened because the full int range spans 4294967295, which overflows int.
    if (static_cast<long long>(c.hi) - c.lo < 100) {
      EXPECT_EQ(lowest, c.lo);
      EXPECT_EQ(highest, c.hi - 1);
    }
  }
  // An empty or reversed range has no valid value to draw, so the lower bound comes back.
  EXPECT_EQ(Random::range(4, 4), 4);
  EXPECT_EQ(Random::range(4, 2), 4);
}

TEST(Random, FloatsStayInsideTheClosedRange) {
  Random::seed(12);
  float lowest = 1, highest = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = Random::range(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 4.0f);
  }
  // Spread over the whole interval, not bunched at one end.
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(Random::range(3.0f, 3.0f), 3.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  auto draw = [] {
    std::vector<float> out;
    // Mixes integer and float draws, so both must repeat from the seed.
    for (int i = 0; i < 50; ++i) out.push_back(static_cast<float>(Random::range(0, 1000)) + Random::value());
    return out;
  };
  Random::seed(42);
  const std::vector<float> first = draw();
  Random::seed(42);
  EXPECT_EQ(draw(), first);
  Random::seed(43);
  EXPECT_NE(draw(), first);
  // Seed 0 must still give a working generator, not a stuck one.
  Random::seed(0);
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 10; ++i) seen.insert(Random::next());
  EXPECT_EQ(seen.size(), 10u);
}

}  // namespace
}  // namespace qm
