/*
 * Checks that Color blends with a clamped factor and packs to 32 bits with red lowest and alpha
 * highest.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Color, LerpClampsAndPackingPutsRedInTheLowByte) {
  EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  // A factor of 3 acts as 1, and -1 as 0.
  EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 3), Color::white());
  EXPECT_EQ(Color::lerp(Color::black(), Color::white(), -1), Color::black());
  EXPECT_EQ(Color(1, 0, 0, 1).toRgba8(), 0xFF0000FFu);
  // Blue lands in bits 16 to 23; zero alpha leaves the top byte clear.
  EXPECT_EQ(Color(0, 0, 1, 0).toRgba8(), 0x00FF0000u);
  // Out-of-range components clamp before packing.
  EXPECT_EQ(Color(2, -1, 0, 1).toRgba8(), 0xFF0000FFu);
  EXPECT_EQ(Color::fromBytes(124, 0, 0), Color(124 / 255.0f, 0, 0, 1));
}

}  // namespace
}  // namespace qm
