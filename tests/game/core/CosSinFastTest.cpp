#include "game/core/CosSinFast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class CosSinFastTest : public testing::Test {
 protected:
  void SetUp() override { CosSinFast::InitTab(); }
};

TEST_F(CosSinFastTest, TableSamplesTheAngleSummedStepByStepInFloats) {
  EXPECT_FLOAT_EQ(CosSinFast::mconst, 162.97466f);
  EXPECT_EQ(CosSinFast::mSin[0], 0.0f);
  EXPECT_EQ(CosSinFast::mCos[0], 1.0f);
  // Sample i sits at the float sum of i steps of 6.2831855 / 1024, which drifts ahead of i * step (at entry 1023
  // by 1.6e-5 rad, more than the float error of the sine itself).
  struct Sample {
    int i;
    double angle;  // the summed angle
  };
  const Sample samples[] = {
      {1, 0.0061359233},  // one step, no drift yet
      {256, 1.5707989},   // i * step would be 1.5707964
      {512, 3.1415997},   // 3.1415927
      {700, 4.2951565},   // 4.2951463
      {768, 4.7124004},   // 4.7123891
      {1023, 6.2770653},  // 6.2770496
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.i);
    EXPECT_NEAR(CosSinFast::mSin[s.i], std::sin(s.angle), 1e-7);
    EXPECT_NEAR(CosSinFast::mCos[s.i], std::cos(s.angle), 1e-7);
  }
}

TEST_F(CosSinFastTest, ReadsTheSampleAtOrBelowTheWrappedAngle) {
  struct Case {
    const char* what;
    float radians;
    int entry;
  };
  const Case cases[] = {
      {"zero", 0.0f, 0},
      {"a full turn wraps to entry 0", 6.2831855f, 0},
      {"just below one step reads entry 0 (no interpolation)", 0.0061f, 0},
      {"just above one step", 0.0062f, 1},
      {"a quarter turn", 1.5707964f + 0.003f, 256},
      {"a small negative angle wraps to the last entry", -0.001f, 1023},
      {"a negative quarter turn", -1.5707964f + 0.003f, 768},
      {"many turns", 100 * 6.2831855f + 0.5f, 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CosSinFast::Sine(c.radians), CosSinFast::mSin[c.entry]);
    EXPECT_EQ(CosSinFast::Cose(c.radians), CosSinFast::mCos[c.entry]);
  }
  EXPECT_EQ(CosSinFast::Sine(0.0f), 0.0f);
  EXPECT_NEAR(CosSinFast::Sine(-1000.0f), std::sin(-1000.0), 0.007);
  EXPECT_NEAR(CosSinFast::Cose(3.2f), std::cos(3.2), 0.007);
}

TEST_F(CosSinFastTest, NonFiniteAnglesStillReadATableEntry) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    const float s = CosSinFast::Sine(bad);
    EXPECT_GE(s, -1.0f);
    EXPECT_LE(s, 1.0f);
  }
}

}  // namespace
