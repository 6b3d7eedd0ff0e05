// What each camera draws and what renderers report as visible, on the null backend (the same CPU path as the GL
// one): frustum, far plane, per-layer distances, culling masks, disabled renderers, static batches, draw counts.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "tests/engine/render/RenderFixture.h"

namespace qm {
namespace {

using test::RenderWorld;

TEST(CullingTest, RendererIsVisibleExactlyWhenInsideTheCameraVolumeMaskAndLayerDistance) {
  struct Case {
    const char* what;
    Vec3 position;
    int layer;
    int cullingMask;
    int distanceLayer;    // the layer given a cull distance
    float layerDistance;  // 0 = the far plane
    bool visible;
  };
  const Case cases[] = {
      {"straight ahead (+z is forward)", {0, 0, 10}, 0, -1, 0, 0, true},
      {"behind the camera (-z)", {0, 0, -10}, 0, -1, 0, 0, false},
      {"far to the right, outside the view", {100, 0, 10}, 0, -1, 0, 0, false},
      {"overlapping the right edge of the view (edge at x = 7.7)", {8, 0, 10}, 0, -1, 0, 0, true},
      {"clear of the right edge", {9.5f, 0, 10}, 0, -1, 0, 0, false},
      {"beyond the far plane of 1000 m", {0, 0, 1200}, 0, -1, 0, 0, false},
      {"straddling the far plane counts as inside", {0, 0, 1000.3f}, 0, -1, 0, 0, true},
      {"within its layer's 50 m", {0, 0, 40}, 9, -1, 9, 50, true},
      {"beyond its layer's 50 m", {0, 0, 80}, 9, -1, 9, 50, false},
      {"another layer's distance does not apply", {0, 0, 80}, 9, -1, 8, 50, true},
      {"its layer is left out of the mask", {0, 0, 10}, 5, ~(1 << 5), 0, 0, false},
      {"only its layer is in the mask", {0, 0, 10}, 5, 1 << 5, 0, 0, true},
  };
  for (const Case& c : cases) {
    RenderWorld w;
    w.camera->cullingMask = c.cullingMask;
    std::vector<float> d(32, 0.0f);
    d[static_cast<std::size_t>(c.distanceLayer)] = c.layerDistance;
    w.camera->setLayerCullDistances(d);
    MeshRenderer& cube = w.place("Cube", "cube", c.position, c.layer);
    w.frame();
    EXPECT_EQ(cube.isVisible(), c.visible) << c.what;
  }
}

TEST(CullingTest, VisibleMeansSeenInTheLastFrameDrawn) {
  RenderWorld w;
  MeshRenderer& cube = w.place("Cube", "cube", {0, 0, 10});
  EXPECT_FALSE(cube.isVisible()) << "nothing has been drawn yet";
  w.frame();
  EXPECT_TRUE(cube.isVisible());
  cube.transform().setPosition({0, 0, -10});
  EXPECT_TRUE(cube.isVisible()) << "it was seen in the last frame; moving it changes the next one";
  w.frame();
  EXPECT_FALSE(cube.isVisible());

  cube.transform().setPosition({0, 0, 10});
  w.frame();
  cube.setEnabled(false);
  EXPECT_FALSE(cube.isVisible()) << "a disabled renderer is not visible";
  w.frame();
  cube.setEnabled(true);
  EXPECT_FALSE(cube.isVisible()) << "it was not drawn while disabled";
  w.frame();
  EXPECT_TRUE(cube.isVisible());
}

TEST(CullingTest, AnyEnabledCameraMakesARendererVisible) {
  RenderWorld w;
  GameObject& back = w.world.createObject("Rear Camera");
  back.transform().setEulerAngles({0, 180, 0});
  Camera& rear = back.addComponent<Camera>();
  MeshRenderer& behind = w.place("Behind", "sphere", {0, 0, -10});
  w.frame();
  EXPECT_TRUE(behind.isVisible());
  rear.setEnabled(false);
  w.frame();
  EXPECT_FALSE(behind.isVisible());
  back.setActive(false);
  rear.setEnabled(true);
  w.frame();
  EXPECT_FALSE(behind.isVisible()) << "a camera on an inactive object draws nothing";
}

TEST(CullingTest, RenderersSharingMeshAndMaterialAreDrawnInOneCall) {
  RenderWorld w;
  w.camera->setClear(CameraClearFlags::SolidColor);
  for (int i = 0; i < 40; ++i) w.place("Box", "cube", {static_cast<float>(i % 8) - 4.0f, 0, 20.0f + i});
  w.frame();
  EXPECT_EQ(w.renderer->stats().drawCalls, 1);
  EXPECT_EQ(w.renderer->stats().visibleRenderers, 40);
  EXPECT_EQ(w.renderer->stats().triangles, 40u * 12u);

  w.place("Red box", "cube", {0, 2, 20}, 0, Color::red());
  w.place("Ball", "sphere", {0, -2, 20});
  w.frame();
  EXPECT_EQ(w.renderer->stats().drawCalls, 3) << "another material and another mesh are one call each";
}

TEST(CullingTest, StaticRenderersAreBatchedAtSceneLoadAndLeaveTheBatchWhenMoved) {
  RenderWorld w;
  w.camera->setClear(CameraClearFlags::SolidColor);
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 10; ++i) {
    MeshRenderer& r = w.place("Wall", i % 2 ? "cube" : "cylinder", {static_cast<float>(i) - 5.0f, 0, 30});
    r.isStatic = true;
    boxes.push_back(&r);
  }
  w.renderer->rebuildStaticBatches(w.world);
  EXPECT_EQ(w.renderer->stats().staticBatches, 1) << "different meshes with one material merge";
  w.frame();
  EXPECT_EQ(w.renderer->stats().drawCalls, 1);
  for (MeshRenderer* r : boxes) EXPECT_TRUE(r->isVisible());

  // Culling stays per renderer inside the batch.
  boxes[0]->transform().setPosition({0, 0, -30});
  boxes[1]->gameObject().setActive(false);
  w.frame();
  EXPECT_FALSE(boxes[0]->isVisible()) << "a moved member is culled where it now is";
  EXPECT_FALSE(boxes[1]->isVisible());
  EXPECT_TRUE(boxes[2]->isVisible());
  boxes[0]->transform().setPosition({0, 0, 30});
  w.frame();
  EXPECT_TRUE(boxes[0]->isVisible());
  EXPECT_EQ(w.renderer->stats().drawCalls, 2) << "the moved member is drawn on its own";

  boxes[3]->material().color = Color::green();
  w.frame();
  EXPECT_TRUE(boxes[3]->isVisible());
  EXPECT_EQ(w.renderer->stats().drawCalls, 3) << "a member with its own material leaves the batch";
}

TEST(CullingTest, HeadlessRunsDoTheSameCullingWithoutAnyWindow) {
  RenderWorld w(RenderBackend::Null);
  EXPECT_FALSE(w.renderer->hasGpu());
  MeshRenderer& cube = w.place("Cube", "cube", {0, 0, 10});
  w.frame();
  EXPECT_TRUE(cube.isVisible());
  std::vector<std::uint8_t> pixels;
  std::string error;
  EXPECT_FALSE(w.renderer->renderToImage(w.world, 16, 16, pixels, error));
  EXPECT_FALSE(error.empty());
}

TEST(CullingTest, MainCameraIsTheOldestEnabledCameraTaggedMainCamera) {
  RenderWorld w;
  GameObject& other = w.world.createObject("Untagged camera");
  other.addComponent<Camera>();
  GameObject& second = w.world.createObject("Second main");
  second.setTag("MainCamera");
  Camera& later = second.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), w.camera);
  w.camera->setEnabled(false);
  EXPECT_EQ(Camera::main(), &later);
  second.setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  w.camera->setEnabled(true);
  EXPECT_EQ(Camera::main(), w.camera);
}

}  // namespace
}  // namespace qm
