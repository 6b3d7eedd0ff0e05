// Camera projections in the game's frame (+x right, +y up, +z forward): viewport and screen points, rays.
#include <gtest/gtest.h>

#include "tests/engine/math/MathExpect.h"
#include "tests/engine/render/RenderFixture.h"

namespace qm {
namespace {

using test::RenderWorld;

TEST(CameraTest, WorldPointsLandWhereTheFrameSaysOnViewportAndScreen) {
  RenderWorld w;  // 320 x 240 screen, camera at the origin looking along +z
  struct Case {
    const char* what;
    Vec3 world;
    float vx, vy, vz;  // expected viewport point (bottom-left origin)
    float sx, sy;      // expected screen point (top-left origin)
  };
  const float t = std::tan(30.0f * math::kDeg2Rad);  // half the 60 degree view at 1 m
  const float a = 320.0f / 240.0f;
  const Case cases[] = {
      {"ahead is the centre", {0, 0, 10}, 0.5f, 0.5f, 10, 160, 120},
      {"right is right", {10 * t * a, 0, 10}, 1.0f, 0.5f, 10, 320, 120},
      {"up is up on the viewport and towards the top of the screen", {0, 10 * t, 10}, 0.5f, 1.0f, 10, 160, 0},
      {"half way down-left", {-5 * t * a, -5 * t, 10}, 0.25f, 0.25f, 10, 80, 180},
      {"behind the camera has a negative distance", {0, 0, -4}, 0.5f, 0.5f, -4, 160, 120},
  };
  for (const Case& c : cases) {
    const Vec3 v = w.camera->worldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.vx, 1e-4f) << c.what;
    EXPECT_NEAR(v.y, c.vy, 1e-4f) << c.what;
    EXPECT_NEAR(v.z, c.vz, 1e-4f) << c.what;
    const Vec3 s = w.camera->worldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.sx, 1e-2f) << c.what;
    EXPECT_NEAR(s.y, c.sy, 1e-2f) << c.what;
    if (c.vz > 0) {
      EXPECT_TRUE(test::near(w.camera->viewportToWorldPoint(v), c.world, 1e-3f)) << c.what;
      EXPECT_TRUE(test::near(w.camera->screenToWorldPoint(s), c.world, 1e-3f)) << c.what;
    }
  }
}

TEST(CameraTest, ProjectionsFollowTheCameraPoseAndViewportRect) {
  RenderWorld w;
  w.camera->transform().setPosition({5, 2, 0});
  w.camera->transform().setEulerAngles({0, 90, 0});  // yaw 90: looking along +x
  Vec3 v = w.camera->worldToViewportPoint({15, 2, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.z, 10.0f, 1e-4f);
  v = w.camera->worldToViewportPoint({15, 2, -3});
  EXPECT_GT(v.x, 0.5f) << "with the camera turned to +x, -z is on its right";

  // The right half of the screen: the viewport spans it, the screen point is offset.
  w.camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  const Vec3 s = w.camera->worldToScreenPoint({15, 2, 0});
  EXPECT_NEAR(s.x, 240.0f, 1e-2f);
  EXPECT_NEAR(w.camera->aspect(), 160.0f / 240.0f, 1e-5f);
}

TEST(CameraTest, ScreenPointRaysStartOnTheNearPlaneAndPassThroughThePoint) {
  RenderWorld w;
  w.camera->transform().setPosition({0, 10, 0});
  w.camera->transform().setEulerAngles({30, 0, 0});  // nose down 30 degrees
  const Ray centre = w.camera->screenPointToRay({160, 120});
  EXPECT_TRUE(test::near(centre.direction, w.camera->transform().forward(), 1e-4f));
  EXPECT_NEAR(Vec3::dot(centre.origin - Vec3{0, 10, 0}, centre.direction), w.camera->nearClipPlane, 1e-4f);
  EXPECT_LT(centre.direction.y, 0.0f) << "positive pitch looks down";

  const Vec3 target{3, 0, 12};
  const Vec3 s = w.camera->worldToScreenPoint(target);
  const Ray r = w.camera->screenPointToRay({s.x, s.y});
  const Vec3 toTarget = target - r.origin;
  EXPECT_NEAR(Vec3::cross(toTarget, r.direction).length() / toTarget.length(), 0.0f, 1e-4f);
}

TEST(CameraTest, LayerCullDistancesFallBackToTheFarPlane) {
  RenderWorld w;
  w.camera->farClipPlane = 2500;
  w.camera->setLayerCullDistances({0, 300});
  EXPECT_EQ(w.camera->layerCullDistances.size(), 32u);
  EXPECT_FLOAT_EQ(w.camera->cullDistance(0), 2500);
  EXPECT_FLOAT_EQ(w.camera->cullDistance(1), 300);
  EXPECT_FLOAT_EQ(w.camera->cullDistance(31), 2500);
  w.camera->layerCullDistances.resize(3);  // a short list from scene data
  EXPECT_FLOAT_EQ(w.camera->cullDistance(20), 2500);
}

}  // namespace
}  // namespace qm
