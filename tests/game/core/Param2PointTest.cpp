/*
 * Checks how calculParam turns two points and a reference heading into horizontal and vertical
 * distances, a relative heading and an elevation in degrees, and how maxDistance then picks from
 * the distances of the latest call.
 */
#include "game/core/Param2Point.h"

#include <gtest/gtest.h>

namespace {

using qm::Vec3;

TEST(Param2Point, HeadingFromPlusZTowardsPlusXRelativeToTheReferenceWrappedOnce) {
  struct Case {
    const char* what;
    Vec3 p1, p2;
    float initAngle;
    float angleXZ, angleXY, distanceXZ, distanceY;
  };
  // The heading is taken in the range 0 to 360 before the reference is subtracted, and 360 is then
  // added or removed at most once. For {-1, 0, 1} it is 315; with a reference of -100 that gives
  // 415, which wraps to 55.
  const Case cases[] = {
      {"straight above: no horizontal distance, both angles 0", {0, 0, 0}, {0, 10, 0}, 0, 0, 0, 0, 10},
      {"straight below ignores the reference heading", {1, 2, 3}, {1, -5, 3}, 50, 0, 0, 0, -7},
      {"ahead", {0, 0, 0}, {0, 0, 5}, 0, 0, 0, 5, 0},
      {"behind", {0, 0, 0}, {0, 0, -5}, 0, 180, 0, 5, 0},
      {"right", {0, 0, 0}, {5, 0, 0}, 0, 90, 0, 5, 0},
      {"left comes back negative", {0, 0, 0}, {-5, 0, 0}, 0, -90, 0, 5, 0},
      {"front right", {0, 0, 0}, {1, 0, 1}, 0, 45, 0, 1.4142135f, 0},
      {"back right", {0, 0, 0}, {1, 0, -1}, 0, 135, 0, 1.4142135f, 0},
      {"back left", {0, 0, 0}, {-1, 0, -1}, 0, -135, 0, 1.4142135f, 0},
      {"front left", {0, 0, 0}, {-1, 0, 1}, 0, -45, 0, 1.4142135f, 0},
      {"above is a negative elevation", {10, 0, 10}, {13, 4, 14}, 0, 36.869898f, -38.659808f, 5, 4},
      {"below is a positive elevation", {0, 0, 0}, {0, -5, 5}, 0, 0, 45, 5, -5},
      {"relative to the reference heading", {0, 0, 0}, {1, 0, 1}, 45, 0, 0, 1.4142135f, 0},
      {"wrapped down from 415", {0, 0, 0}, {-1, 0, 1}, -100, 55, 0, 1.4142135f, 0},
      {"wrapped up from -255", {0, 0, 0}, {1, 0, 1}, 300, 105, 0, 1.4142135f, 0},
      {"wrapped once only: -555 gives -195", {0, 0, 0}, {1, 0, 1}, 600, -195, 0, 1.4142135f, 0},
      {"190 behind wraps to -170", {0, 0, 0}, {0, 0, -5}, -10, -170, 0, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Param2Point p;
    p.calculParam(c.p1, c.p2, c.initAngle);
    EXPECT_NEAR(p.angleXZ, c.angleXZ, 1e-3f);
    EXPECT_NEAR(p.angleXY, c.angleXY, 1e-3f);
    EXPECT_NEAR(p.distanceXZ, c.distanceXZ, 1e-5f);
    EXPECT_FLOAT_EQ(p.distanceY, c.distanceY);
    // Compared exactly, as both sides come from the same float subtraction.
    EXPECT_EQ(p.vDiff, c.p2 - c.p1);
  }
}

TEST(Param2Point, MaxDistanceIsTheLargerOfHorizontalAndVerticalMagnitude) {
  Param2Point p;
  EXPECT_EQ(p.vDiff, Vec3::zero());
  // The horizontal distance of (3, 4) is 5. Against a height of -12 the magnitude 12 wins; against
  // 2 the 5 does.
  p.calculParam({0, 0, 0}, {3, -12, 4}, 0);
  EXPECT_FLOAT_EQ(p.maxDistance(), 12.0f);
  p.calculParam({0, 0, 0}, {3, 2, 4}, 0);
  EXPECT_FLOAT_EQ(p.maxDistance(), 5.0f);
}

}  // namespace
