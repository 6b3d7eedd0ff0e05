#include "engine/math/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qm::math {
namespace {

TEST(PerlinNoise, StaysInRangeVariesAndIsHalfOnTheLattice) {
  float lowest = 1, highest = 0;
  for (float x = -40.0f; x < 40.0f; x += 0.37f)
    for (float y = -40.0f; y < 40.0f; y += 0.41f) {
      const float n = perlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
    }
  EXPECT_LT(lowest, 0.25f);
  EXPECT_GT(highest, 0.75f);
  EXPECT_FLOAT_EQ(perlinNoise(3, 7), 0.5f);
  EXPECT_FLOAT_EQ(perlinNoise(-12, 5), 0.5f);
}

TEST(PerlinNoise, IsSmoothAcrossCellBorders) {
  // Gradient noise has a bounded slope everywhere, cell borders included: a small step gives a small change.
  const float h = 1e-3f;
  float steepest = 0;
  for (float x = -5.0f; x < 5.0f; x += 0.05f)
    for (float y : {-2.0f, -1.0f, 0.0f, 0.5f, 1.0f, 3.0f}) {
      steepest = std::max(steepest, std::fabs(perlinNoise(x + h, y) - perlinNoise(x, y)) / h);
      steepest = std::max(steepest, std::fabs(perlinNoise(y, x + h) - perlinNoise(y, x)) / h);
    }
  EXPECT_LT(steepest, 3.0f);
  // And the noise is not flat.
  EXPECT_GT(steepest, 0.1f);
}

}  // namespace
}  // namespace qm::math
