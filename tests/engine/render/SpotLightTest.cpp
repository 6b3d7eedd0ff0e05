// The spot light's reach: the cone's soft edge and the distance window the lit shader applies (the picture itself is
// checked in RenderPixelTest).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpotLight.h"

namespace qm {
namespace {

TEST(SpotLight, ReachFallsAcrossTheConesEdgeAndToNothingAtTheRange) {
  const float deg = 3.14159265f / 180.0f;
  auto at = [&](float angle, float distance) {
    return distance * Vec3(std::sin(angle * deg), 0.0f, std::cos(angle * deg));
  };
  struct Case {
    const char* what;
    Vec3 toPoint;
    float expected;
  };
  // A light along +z, 30 degrees across (15 each side), 100 m long.
  const Case cases[] = {
      {"on the axis, close", at(0, 0.001f), 1.0f},
      {"on the axis, half way: (1 - 0.25)^2", at(0, 50), 0.5625f},
      {"inside the inner cone (13.5 degrees)", at(13, 50), 0.5625f},
      {"on the cone's edge", at(15, 50), 0.0f},
      {"outside the cone", at(40, 20), 0.0f},
      {"behind the light", at(180, 10), 0.0f},
      {"at the range", at(0, 100), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(SpotLight::reach(Vec3::forward(), c.toPoint, 100.0f, 30.0f), c.expected, 1e-3f);
  }
  const float edge = SpotLight::reach(Vec3::forward(), at(14.25f, 50), 100.0f, 30.0f);
  EXPECT_GT(edge, 0.05f);
  EXPECT_LT(edge, 0.55f) << "the outer tenth of the half-angle fades";
}

}  // namespace
}  // namespace qm
