// The small camera behaviours: the screen marker over a world object, the depth setter, the rotation copier and
// the development follow camera.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/UIRect.h"
#include "engine/render/Camera.h"
#include "game/flight/captureTargeto.h"
#include "game/flight/changeZ.h"
#include "game/flight/copyRotation.h"
#include "game/flight/testcam.h"
#include "support/FrameStep.h"

namespace {

using qm::test::kFrame;

TEST(CameraHelpersTest, TheMarkerSitsOverTheObjectOnTheCanvas) {
  qm::Device::current().screenWidth = 800;
  qm::Device::current().screenHeight = 480;
  qm::Canvas::setVirtualResolution({800.0f, 480.0f});
  qm::World world;
  qm::Camera& cam = world.createObject("Main Camera").addComponent<qm::Camera>();
  qm::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<qm::Canvas>();
  qm::UIRect& canvasRect = canvas.addComponent<qm::UIRect>();
  qm::GameObject& marker = world.createObject("Marker");
  qm::UIRect& markerRect = marker.addComponent<qm::UIRect>();
  qm::GameObject& car = world.createObject("Car");
  auto& capture = world.createObject("Capture").addComponent<captureTargeto>();
  capture.WorldObject = &car;
  capture.Cam = &cam;
  capture.UI_Element = &markerRect;
  capture.CanvasRect = &canvasRect;

  struct Row {
    qm::Vec3 world;
    qm::Vec2 expected;  // canvas units from the centre, y down
  };
  const qm::Vec3 ahead{0.0f, 0.0f, 10.0f};
  const qm::Vec3 upperRight = cam.viewportToWorldPoint({0.75f, 0.75f, 10.0f});
  const Row rows[] = {
      {ahead, {0.0f, 0.0f}},            // straight ahead: the centre
      {upperRight, {200.0f, -120.0f}},  // a quarter of the way to the top-right corner: right and up
  };
  for (const Row& r : rows) {
    car.transform().setPosition(r.world);
    world.frame(kFrame);
    EXPECT_NEAR(markerRect.anchoredPosition.x, r.expected.x, 0.05f);
    EXPECT_NEAR(markerRect.anchoredPosition.y, r.expected.y, 0.05f);
  }
}

TEST(CameraHelpersTest, DepthRotationAndFollowHelpers) {
  qm::World world;
  qm::GameObject& panel = world.createObject("Panel");
  panel.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
  panel.addComponent<changeZ>();

  qm::GameObject& heli = world.createObject("Heli");
  heli.transform().setRotation(qm::Quat::euler(10.0f, 50.0f, 0.0f));
  qm::GameObject& copy = world.createObject("Copy");
  copy.addComponent<copyRotation>().tr = &heli;

  qm::GameObject& follow = world.createObject("Follow");
  auto& t = follow.addComponent<testcam>();
  t.target = &heli;
  t.rotateView = {0.0f, 30.0f, 0.0f};
  world.frame(0.02f);

  EXPECT_EQ(panel.transform().localPosition(), qm::Vec3(1.0f, 2.0f, 0.53f));
  EXPECT_LT(qm::Quat::angle(copy.transform().rotation(), heli.transform().rotation()), 0.01f);
  // One step of 0.02 s at smooth 5 covers a tenth of the way; it gets there in the end.
  const qm::Quat wanted = qm::Quat::euler(10.0f, 80.0f, 0.0f);
  const float first = qm::Quat::angle(follow.transform().rotation(), wanted);
  EXPECT_GT(first, 60.0f);
  EXPECT_LT(first, 75.0f);
  for (int i = 0; i < 200; ++i) world.frame(0.02f);
  EXPECT_LT(qm::Quat::angle(follow.transform().rotation(), wanted), 0.1f);
}

}  // namespace
