/*
 * Pins the conventions of the quaternion type mostly by rotating known vectors and comparing where
 * they land, because q and -q are one rotation and raw components would not show that. The tables
 * give each row a label that SCOPED_TRACE prints when the row fails. The first test checks euler
 * against plain vectors; later tests build inputs and expected rotations from Euler triples and
 * the yaw helper, so read failures from the top down. Exact equality is kept for the identity
 * fallbacks and for the angle between q and -q.
 */
#include "engine/math/Quat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Scalar.h"
#include "tests/engine/math/MathExpect.h"

namespace qm {
namespace {

using test::near;
using test::sameAngles;
using test::sameRotation;

// The angle is passed on unwrapped, which the interpolation cases need: yaw(350) has a half angle
// of 175 degrees, so its w is about -0.996.
Quat yaw(float degrees) { return Quat::angleAxis(degrees, Vec3::up()); }

// Euler triples hold pitch, yaw and roll in degrees about x, y and z. In the row {90, 90, 0},
// pitch takes up to +z and yaw then takes +z to +x, giving (1, 0, 0). With yaw first, up would
// stay put and pitch would leave it at (0, 0, 1).
TEST(QuatEuler, TurnsAxesTheGameWayAndAppliesRollThenPitchThenYaw) {
  struct Case {
    const char* what;
    Vec3 euler;
    Vec3 v;
    Vec3 expected;
  };
  const Case cases[] = {
      {"positive yaw turns +z to +x", {0, 90, 0}, Vec3::forward(), {1, 0, 0}},
      {"negative yaw turns +z to -x", {0, -90, 0}, Vec3::forward(), {-1, 0, 0}},
      {"yaw 30 on the forward axis", {0, 30, 0}, Vec3::forward(), {0.5f, 0, 0.8660254f}},
      {"positive pitch puts the nose down", {90, 0, 0}, Vec3::forward(), {0, -1, 0}},
      {"positive pitch tips up towards forward", {90, 0, 0}, Vec3::up(), {0, 0, 1}},
      {"positive roll turns +x to +y", {0, 0, 90}, Vec3::right(), {0, 1, 0}},
      // Order rows: each gives a different answer if the two rotations are applied the other way round.
      {"pitch before yaw", {90, 90, 0}, Vec3::up(), {1, 0, 0}},
      {"roll before yaw", {0, 90, 90}, Vec3::right(), {0, 1, 0}},
      {"roll before pitch", {90, 0, 90}, Vec3::right(), {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(near(Quat::euler(c.euler) * c.v, c.expected, 1e-5f));
  }
}

// Many triples describe one rotation, so the read-back has to settle on one: pitch 100 becomes 180
// - 100 = 80 with half a turn added to yaw and roll. At exactly 90 or 270 pitch, yaw and roll turn
// about the same line, and these rows want the whole turn reported as yaw with roll 0.
TEST(QuatEuler, ReadsBackIntoTheDocumentedRanges) {
  struct Case {
    const char* what;
    Vec3 in;
    Vec3 out;
    // Looser in the rows a tenth of a degree from vertical, where small rounding errors in the
    // quaternion grow into larger yaw and roll errors. The identity row allows no error.
    float tolerance;  // degrees
  };
  const Case cases[] = {
      {"plain angles come back unchanged", {30, 40, 50}, {30, 40, 50}, 1e-3f},
      {"negative pitch comes back above 270", {-30, 40, 50}, {330, 40, 50}, 1e-3f},
      {"angles above 360 and negative yaw wrap", {400, -30, 725}, {40, 330, 5}, 1e-3f},
      {"negative yaw and roll wrap", {45, -10, -370}, {45, 350, 350}, 1e-3f},
      {"pitch past 90 folds over with yaw and roll turned half round", {100, 0, 0}, {80, 180, 180}, 1e-3f},
      {"upside down level is yaw and roll 180", {180, 0, 0}, {0, 180, 180}, 1e-3f},
      {"straight up", {-90, 30, 0}, {270, 30, 0}, 1e-3f},
      {"straight down", {90, 30, 0}, {90, 30, 0}, 1e-3f},
      {"nearly straight down keeps its yaw and roll", {89.9f, 30, 20}, {89.9f, 30, 20}, 0.01f},
      {"nearly straight up keeps its yaw and roll", {-89.9f, 30, 20}, {270.1f, 30, 20}, 0.01f},
      {"identity", {0, 0, 0}, {0, 0, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The comparison ignores whole turns, so 360 would pass for 0 here; the round-trip test below
    // checks the ranges themselves.
    EXPECT_TRUE(sameAngles(Quat::euler(c.in).eulerAngles(), c.out, c.tolerance));
  }
}

// Sweeps 16 pitches, 13 yaws and 10 rolls, 2080 triples in all, reaching past a full turn both
// ways in yaw and roll. The angles may come back different from those put in, so the test compares
// ranges, the rotation and the heading instead.
TEST(QuatEuler, RoundTripsKeepTheRotationAndTheHeading) {
  // Crowded around 90 and -90, where yaw and roll become hard to tell apart, with values beyond
  // them that have to fold over.
  const float pitches[] = {-180, -135, -90, -89.99f, -89.9f, -60, -15, 0, 15, 60, 89.9f, 89.99f, 90, 135, 180, 270};
  for (float pitch : pitches)
    for (float yawDeg = -400; yawDeg <= 400; yawDeg += 65)
      for (float roll = -400; roll <= 400; roll += 85) {
        SCOPED_TRACE(testing::Message() << "euler(" << pitch << ", " << yawDeg << ", " << roll << ")");
        const Quat q = Quat::euler(pitch, yawDeg, roll);
        const Vec3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
          EXPECT_GE(e[i], 0.0f);
          // Strictly below 360: adding 360 to a tiny negative angle such as -1e-6 rounds to
          // exactly 360 in float.
          EXPECT_LT(e[i], 360.0f);
        }
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
        // Straight up or down, yaw and roll may trade places; the rotation itself must survive.
        EXPECT_TRUE(sameRotation(Quat::euler(e), q, 6e-4f));
        // The helicopter's tilt keeps the yaw it reads back and rewrites pitch and roll: that yaw must be the nose's
        // heading.
        const Vec3 f = q * Vec3::forward();
        // The horizontal length of the nose is the cosine of the pitch. At 89.9 degrees it is
        // about 0.00175 and the heading is checked; at 89.99 it is about 0.00017, too short to
        // give a dependable direction.
        if (std::sqrt(f.x * f.x + f.z * f.z) > 1e-3f) {
          // x comes first because yaw is measured from +z towards +x: a nose along (1, 0, 0) gives
          // atan2(1, 0), which is 90 degrees.
          const float heading = std::atan2(f.x, f.z) * math::kRad2Deg;
          // atan2 gives -180 to 180 while the yaw read back runs from 0 to 360, so a plain
          // difference would be a full turn out for 330 against -30.
          EXPECT_NEAR(math::deltaAngle(e.y, heading), 0.0f, 0.05f);
        }
        if (HasFailure()) return;  // one failing triple is enough to read
      }
}

TEST(QuatProduct, AppliesTheRightHandSideFirst) {
  const Quat turn = yaw(90);
  const Quat noseDown = Quat::angleAxis(90, Vec3::right());
  // Up tips to forward, then forward turns to the right.
  EXPECT_TRUE(near((turn * noseDown) * Vec3::up(), {1, 0, 0}, 1e-5f));
  // Up stays up under the turn, then tips to forward.
  EXPECT_TRUE(near((noseDown * turn) * Vec3::up(), {0, 0, 1}, 1e-5f));

  const Quat a = Quat::euler(10, 20, 30), b = Quat::euler(-40, 50, 60);
  const Vec3 v{0.3f, -2, 5};
  // Uneven angles and a vector with three different components expose sign or term errors that
  // quarter turns along the axes can hide.
  EXPECT_TRUE(near((a * b) * v, a * (b * v), 1e-4f));
}

// A zero axis has no direction and cannot be normalised, so the result must be exactly the
// identity rather than NaN.
TEST(QuatAngleAxis, NormalisesTheAxisAndIgnoresAZeroAxis) {
  EXPECT_TRUE(near(Quat::angleAxis(90, {0, 2, 0}) * Vec3::forward(), {1, 0, 0}, 1e-5f));
  EXPECT_TRUE(near(Quat::angleAxis(-90, Vec3::right()) * Vec3::forward(), {0, 1, 0}, 1e-5f));
  EXPECT_EQ(Quat::angleAxis(45, Vec3::zero()), Quat::identity());
}

// Forward must be met exactly, while up only settles the roll. Looking along +z with up along +x
// needs a roll of -90, since +90 would take up to -x, and it reads back as 270.
TEST(QuatLookRotation, PointsForwardAndKeepsUpAsCloseAsItCan) {
  struct Case {
    const char* what;
    Vec3 forward;
    Vec3 up;
    Vec3 euler;
  };
  const Case cases[] = {
      {"along +x is yaw 90", {1, 0, 0}, Vec3::up(), {0, 90, 0}},
      {"a long forward vector is normalised", {5, 0, 0}, Vec3::up(), {0, 90, 0}},
      {"backwards is yaw 180", {0, 0, -1}, Vec3::up(), {0, 180, 0}},
      {"up and forward is pitch -45", {0, 1, 1}, Vec3::up(), {315, 0, 0}},
      {"straight down with up forward is pitch 90", {0, -1, 0}, Vec3::forward(), {90, 0, 0}},
      {"up along +x is roll -90", {0, 0, 1}, Vec3::right(), {0, 0, 270}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Quat q = Quat::lookRotation(c.forward, c.up);
    EXPECT_TRUE(near(q * Vec3::forward(), c.forward.normalized(), 1e-5f));
    // The forward check alone would accept any roll; the Euler triple fixes it.
    EXPECT_TRUE(sameAngles(q.eulerAngles(), c.euler, 1e-3f));
  }
  EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
  // Forward along up: any roll will do, but forward must still be met and nothing may be NaN.
  const Quat q = Quat::lookRotation(Vec3::up(), Vec3::up());
  EXPECT_TRUE(near(q * Vec3::forward(), Vec3::up(), 1e-5f));
  // Also fails on NaN, because a comparison with NaN is false.
  EXPECT_NEAR(Vec3::dot(q * Vec3::up(), q * Vec3::right()), 0.0f, 1e-5f);
}

// Opposite directions have a zero cross product and so no axis of their own, which is why they get
// rows along two different axes.
TEST(QuatFromTo, TakesTheFirstDirectionOntoTheSecond) {
  struct Case {
    const char* what;
    Vec3 from;
    Vec3 to;
    float degrees;
  };
  const Case cases[] = {
      {"quarter turn", {1, 0, 0}, {0, 1, 0}, 90},
      {"lengths do not matter", {2, 0, 0}, {0, 0, 3}, 90},
      {"opposite along z", {0, 0, 1}, {0, 0, -1}, 180},
      {"opposite along x (the fallback axis)", {1, 0, 0}, {-1, 0, 0}, 180},
      {"same direction", {0, 3, 0}, {0, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Quat q = Quat::fromToRotation(c.from, c.to);
    EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized(), 1e-5f));
    // Many rotations take one direction onto the other, differing by a twist about the target;
    // asking for the smallest angle rules the twisted ones out.
    EXPECT_NEAR(Quat::angle(Quat::identity(), q), c.degrees, 1e-2f);
  }
}

TEST(QuatInverse, UndoesTheRotationEvenForANonUnitQuaternion) {
  const Quat q = Quat::euler(10, 20, 30);
  const Vec3 v{1, 2, 3};
  EXPECT_TRUE(near(Quat::inverse(q) * (q * v), v, 1e-5f));
  // Twice a unit quaternion has squared length 4. Its conjugate alone would give a product with w
  // = 4, so the inverse must also divide by the squared length.
  const Quat twice{2 * q.x, 2 * q.y, 2 * q.z, 2 * q.w};
  const Quat product = Quat::inverse(twice) * twice;
  EXPECT_NEAR(product.w, 1.0f, 1e-5f);
  EXPECT_TRUE(near({product.x, product.y, product.z}, Vec3::zero(), 1e-5f));
}

// The dot product of yaw(10) and yaw(350) is cos(170), about -0.985. Unless one of them is negated
// first, half way comes out at yaw 180 instead of 0.
TEST(QuatInterpolation, ClampsTAndGoesTheShorterWay) {
  // yaw(350) as built has w < 0: the short way from yaw(10) is through 0, not through 180.
  struct Case {
    const char* what;
    Quat a;
    Quat b;
    float t;
    float expectedYaw;
  };
  const Case cases[] = {
      {"half way", Quat::identity(), yaw(90), 0.5f, 45},
      {"t above 1 stops at b", Quat::identity(), yaw(90), 2.0f, 90},
      {"t below 0 stays at a", Quat::identity(), yaw(90), -1.0f, 0},
      {"across north the short way", yaw(10), yaw(350), 0.5f, 0},
      {"the other way across north", yaw(350), yaw(10), 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // At the ends and at the midpoint slerp and normalised lerp agree, so both share one expected
    // yaw. A quarter of the way to yaw(120) they part: slerp gives 30, lerp about 27.8.
    EXPECT_TRUE(sameRotation(Quat::slerp(c.a, c.b, c.t), yaw(c.expectedYaw))) << "slerp";
    EXPECT_TRUE(sameRotation(Quat::lerp(c.a, c.b, c.t), yaw(c.expectedYaw))) << "lerp";
  }
  // Slerp keeps an even angular pace where the normalised lerp does not.
  EXPECT_TRUE(sameRotation(Quat::slerp(Quat::identity(), yaw(120), 0.25f), yaw(30)));
}

// A step of 120 towards a target 90 away must stop at 90. From 10 towards 350 a step of 5 goes
// down through north to 5, not up to 15.
TEST(QuatRotateTowards, TurnsByAtMostTheStepAndNeverPastTheTarget) {
  EXPECT_TRUE(sameRotation(Quat::rotateTowards(Quat::identity(), yaw(90), 30), yaw(30)));
  EXPECT_TRUE(sameRotation(Quat::rotateTowards(Quat::identity(), yaw(90), 120), yaw(90)));
  EXPECT_TRUE(sameRotation(Quat::rotateTowards(yaw(10), yaw(350), 5), yaw(5)));
}

TEST(QuatAngle, IsTheSmallestTurnBetweenTwoRotations) {
  const Quat q = Quat::euler(10, 20, 30);
  EXPECT_NEAR(Quat::angle(Quat::identity(), yaw(90)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quat::angle(yaw(10), yaw(350)), 20.0f, 1e-2f);
  EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(0, 0, 180)), 180.0f, 1e-2f);
  // The dot product here is -1, so its sign has to be dropped or the answer would be a full turn.
  // The exact zero also leaves no room for rounding in the length of q.
  EXPECT_EQ(Quat::angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0.0f);
}

}  // namespace
}  // namespace qm
