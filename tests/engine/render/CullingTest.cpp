// What each camera draws and what renderers report as visible: frustum, far plane, per-layer distances, culling
// masks, disabled renderers, static batches, draw counts. Visibility is checked on the counted backend (the GL
// backend's CPU path, what would be drawn) and on the null backend (what headless runs keep), which must agree;
// draw counts on the counted one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "tests/engine/render/RenderFixture.h"

namespace qm {
namespace {

using test::RenderWorld;

// Each test that loops over this list builds a fresh RenderWorld per backend, so nothing drawn on
// one can leak into the other's answers.
constexpr RenderBackend kBackends[] = {RenderBackend::Counted, RenderBackend::Null};

// Tells Null apart from everything else; a third backend added to kBackends would need its own
// name here to be traced correctly.
const char* nameOf(RenderBackend b) { return b == RenderBackend::Null ? "null backend" : "counted backend"; }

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
  // The right edge at z = 10 is 10 * tan(30 degrees) * 320/240 = 7.7. The edge plane slants, so a
  // centre at x = 8 is 0.24 m outside it, less than the cube's bounding radius of 0.87, and the
  // cube counts as visible; at x = 9.5 it is 1.43 m outside, and the cube is culled. Likewise
  // 1000.3 is only 0.3 m past the far plane. A mask of -1 has every layer's bit set.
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
  for (RenderBackend backend : kBackends)
    for (const Case& c : cases) {
      SCOPED_TRACE(nameOf(backend));
      RenderWorld w(backend);
      w.camera->cullingMask = c.cullingMask;
      // One entry per layer, all 0, which leaves every layer at the far plane. Rows with a
      // layerDistance of 0 therefore test no layer distance at all.
      std::vector<float> d(32, 0.0f);
      // distanceLayer is used as an index without a check, so a new row must keep it within 0 to
      // 31.
      d[static_cast<std::size_t>(c.distanceLayer)] = c.layerDistance;
      w.camera->setLayerCullDistances(d);
      MeshRenderer& cube = w.place("Cube", "cube", c.position, c.layer);
      // Visibility is an answer about a drawn frame: without this call every row would read false.
      w.frame();
      EXPECT_EQ(cube.isVisible(), c.visible) << c.what;
    }
}

TEST(CullingTest, VisibleMeansSeenInTheLastFrameDrawn) {
  for (RenderBackend backend : kBackends) {
    SCOPED_TRACE(nameOf(backend));
    RenderWorld w(backend);
    MeshRenderer& cube = w.place("Cube", "cube", {0, 0, 10});
    EXPECT_FALSE(cube.isVisible()) << "nothing has been drawn yet";
    w.frame();
    EXPECT_TRUE(cube.isVisible());
    cube.transform().setPosition({0, 0, -10});
    EXPECT_TRUE(cube.isVisible()) << "it was seen in the last frame; moving it changes the next one";
    w.frame();
    EXPECT_FALSE(cube.isVisible());

    cube.transform().setPosition({0, 0, 10});
    // Brings the cube back to visible first, so that the false read after disabling it can only
    // come from the disabling.
    w.frame();
    cube.setEnabled(false);
    EXPECT_FALSE(cube.isVisible()) << "a disabled renderer is not visible";
    // This frame must be drawn while the cube is off. Switching it off and on again with no frame
    // between would leave the last frame's answer, which is true.
    w.frame();
    cube.setEnabled(true);
    EXPECT_FALSE(cube.isVisible()) << "it was not drawn while disabled";
    w.frame();
    EXPECT_TRUE(cube.isVisible());
  }
}

TEST(CullingTest, AnyEnabledCameraMakesARendererVisible) {
  for (RenderBackend backend : kBackends) {
    SCOPED_TRACE(nameOf(backend));
    RenderWorld w(backend);
    GameObject& back = w.world.createObject("Rear Camera");
    // The world's own camera still looks along +z, so the sphere at z = -10 can be seen by this
    // turned camera alone.
    back.transform().setEulerAngles({0, 180, 0});
    Camera& rear = back.addComponent<Camera>();
    MeshRenderer& behind = w.place("Behind", "sphere", {0, 0, -10});
    w.frame();
    EXPECT_TRUE(behind.isVisible());
    rear.setEnabled(false);
    w.frame();
    EXPECT_FALSE(behind.isVisible());
    // The object is made inactive before its camera is enabled again, so the next frame meets a
    // camera whose own flag is on and whose object is off.
    back.setActive(false);
    rear.setEnabled(true);
    w.frame();
    EXPECT_FALSE(behind.isVisible()) << "a camera on an inactive object draws nothing";
  }
}

TEST(CullingTest, RenderersSharingMeshAndMaterialAreDrawnInOneCall) {
  RenderWorld w(RenderBackend::Counted);
  // With a plain colour as background, the calls counted below are those of the renderers alone.
  w.camera->setClear(CameraClearFlags::SolidColor);
  // x runs from -4 to 3 and z from 20 to 59. The view is already 15.4 m wide to each side at z =
  // 20, so all 40 boxes are inside and the counts are exact.
  for (int i = 0; i < 40; ++i) w.place("Box", "cube", {static_cast<float>(i % 8) - 4.0f, 0, 20.0f + i});
  w.frame();
  EXPECT_EQ(w.renderer->stats().drawCalls, 1);
  EXPECT_EQ(w.renderer->stats().visibleRenderers, 40);
  EXPECT_EQ(w.renderer->stats().triangles, 40u * 12u);

  // The colour gives this box a material of its own while it keeps the shared cube mesh; the ball
  // below differs in mesh instead. Each breaks the sharing in one way.
  w.place("Red box", "cube", {0, 2, 20}, 0, Color::red());
  w.place("Ball", "sphere", {0, -2, 20});
  w.frame();
  EXPECT_EQ(w.renderer->stats().drawCalls, 3) << "another material and another mesh are one call each";
}

TEST(CullingTest, StaticRenderersAreBatchedAtSceneLoadAndLeaveTheBatchWhenMoved) {
  RenderWorld w(RenderBackend::Counted);
  w.camera->setClear(CameraClearFlags::SolidColor);
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 10; ++i) {
    MeshRenderer& r = w.place("Wall", i % 2 ? "cube" : "cylinder", {static_cast<float>(i) - 5.0f, 0, 30});
    // The flag has to be set before rebuildStaticBatches runs, as that call is what gathers the
    // static renderers into batches.
    r.isStatic = true;
    boxes.push_back(&r);
  }
  // The test places its objects by hand, so it also asks for the batching itself.
  w.renderer->rebuildStaticBatches(w.world);
  EXPECT_EQ(w.renderer->stats().staticBatches, 1) << "different meshes with one material merge";
  w.frame();
  EXPECT_EQ(w.renderer->stats().drawCalls, 1);
  for (MeshRenderer* r : boxes) EXPECT_TRUE(r->isVisible());

  // Culling stays per renderer inside the batch.
  boxes[0]->transform().setPosition({0, 0, -30});
  // An inactive member is left out while the others go on being drawn from the batch.
  boxes[1]->gameObject().setActive(false);
  w.frame();
  EXPECT_FALSE(boxes[0]->isVisible()) << "a moved member is culled where it now is";
  EXPECT_FALSE(boxes[1]->isVisible());
  EXPECT_TRUE(boxes[2]->isVisible());
  // Back in view, but at x = 0 instead of its first place at x = -5, so the batched copy would be
  // wrong for it. It now shares its place with boxes[5], which does not matter: being hidden
  // behind something is not part of visibility.
  boxes[0]->transform().setPosition({0, 0, 30});
  w.frame();
  EXPECT_TRUE(boxes[0]->isVisible());
  EXPECT_EQ(w.renderer->stats().drawCalls, 2) << "the moved member is drawn on its own";

  // Changing the colour through material() affects this renderer only. The three calls are then
  // the batch, the moved boxes[0] and this one.
  boxes[3]->material().color = Color::green();
  w.frame();
  EXPECT_TRUE(boxes[3]->isVisible());
  EXPECT_EQ(w.renderer->stats().drawCalls, 3) << "a member with its own material leaves the batch";
}

// The null backend works out static renderers' visibility when asked, from the last frame's views; whatever
// happens to them between frames, its answers are those of the backend that culls every renderer every frame. Two
// worlds built alike, one on each backend, go through the same changes and are asked about every renderer after
// each.
TEST(CullingTest, StaticRenderersAnswerHeadlessAsWhenDrawn) {
  // One constructor builds both worlds, so an index into walls means the same object in each and
  // answers can be compared index by index.
  struct Twin {
    RenderWorld w;
    std::vector<MeshRenderer*> walls;  // static: 0..11 in view, a row across x = -6..5 at z = 30; 12, 13 below
    GameObject* shelf = nullptr;       // parent of walls 10 and 11
    explicit Twin(RenderBackend b) : w(b) {
      shelf = &w.world.createObject("Shelf");
      for (int i = 0; i < 12; ++i) {
        MeshRenderer& r =
            w.place("Wall " + std::to_string(i), i % 2 ? "cube" : "cylinder", {static_cast<float>(i) - 6.0f, 0, 30});
        // The shelf has not been moved, so parenting leaves these two in their row; they matter
        // later, when only the shelf moves.
        if (i >= 10) r.transform().setParent(&shelf->transform());
        r.isStatic = true;
        walls.push_back(&r);
      }
      MeshRenderer& away = w.place("Wall behind", "cube", {0, 0, -30});
      away.isStatic = true;
      walls.push_back(&away);
      // A cylinder (bounding radius 1.2) just inside the right edge of the view, where a cube (0.87) is outside.
      MeshRenderer& edge = w.place("Wall at the edge", "cylinder", {9.0f, 0, 10});
      // Its centre is about 1.03 m outside the edge plane, between the two radii, so a later step
      // can change its visibility by swapping the mesh, without moving it.
      edge.isStatic = true;
      walls.push_back(&edge);
      // Must come last, once all the walls are placed, parented and marked static.
      w.renderer->rebuildStaticBatches(w.world);
    }
  };
  struct Step {
    const char* what;
    std::function<void(Twin&)> change;
    // When false, the question is put to the last frame drawn, which may have seen the walls
    // before the change.
    bool frame;        // a frame is drawn after the change, before the question
    int wall;          // a wall whose answer is known
    bool wallVisible;  // that answer
  };
  // The steps run in order on the same two worlds and nothing is reset between them: each starts
  // from what the earlier ones left, so inserting or reordering steps can change later answers.
  const Step steps[] = {
      {"first frame", [](Twin&) {}, true, 0, true},
      {"the one behind the camera", [](Twin&) {}, false, 12, false},
      // Moved between frames: the last frame saw it where it was.
      {"moved away, before the next frame",
       [](Twin& t) {
         t.walls[0]->transform().setPosition({0, 0, -30});
       },
       false, 0, true},
      {"moved away, next frame", [](Twin&) {}, true, 0, false},
      {"moved back",
       [](Twin& t) {
         t.walls[0]->transform().setPosition({-6, 0, 30});
       },
       true, 0, true},
      {"switched off", [](Twin& t) { t.walls[1]->setEnabled(false); }, false, 1, false},
      {"switched off and on between frames", [](Twin& t) { t.walls[1]->setEnabled(true); }, false, 1, true},
      {"off through a frame, then on",
       [](Twin& t) {
         // The change draws a frame of its own while the wall is off. The row's frame flag stays
         // false, so the wall is asked about after it is switched on but before it is drawn again.
         t.walls[2]->gameObject().setActive(false);
         t.w.frame();
         t.walls[2]->gameObject().setActive(true);
       },
       false, 2, false},
      {"on again, next frame", [](Twin&) {}, true, 2, true},
      {"given a layer the camera leaves out",
       [](Twin& t) {
         // Clears bit 6 alone, so the other walls stay drawn. The mask is never restored, and wall
         // 3 stays out of view for the remaining steps.
         t.w.camera->cullingMask = ~(1 << 6);
         t.walls[3]->gameObject().setLayer(6);
       },
       false, 3, true},
      {"that layer, next frame", [](Twin&) {}, true, 3, false},
      {"its own material", [](Twin& t) { t.walls[4]->material().color = Color::green(); }, true, 4, true},
      {"another mesh, smaller", [](Twin& t) { t.walls[13]->setMesh("cube"); }, false, 13, true},
      {"the smaller mesh, next frame", [](Twin&) {}, true, 13, false},
      {"the parent moved away",
       [](Twin& t) {
         // Walls 10 and 11 go from z = 30 to z = -70 without their own local positions changing,
         // so a backend that watched only those would miss the move.
         t.shelf->transform().setPosition({0, 0, -100});
       },
       false, 10, true},
      {"the parent away, next frame", [](Twin&) {}, true, 11, false},
      {"the camera turned round",
       [](Twin& t) {
         t.w.camera->transform().setEulerAngles({0, 180, 0});
       },
       false, 6, true},
      {"turned round, next frame", [](Twin&) {}, true, 12, true},
      {"batched again where they now are",
       [](Twin& t) {
         // Batches are rebuilt with the shelf away, wall 13 a cube and wall 4 in its own material,
         // then the camera turns back before the frame.
         t.w.renderer->rebuildStaticBatches(t.w.world);
         t.w.camera->transform().setEulerAngles({0, 0, 0});
       },
       true, 7, true},
  };
  Twin drawn(RenderBackend::Counted), headless(RenderBackend::Null);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    for (Twin* t : {&drawn, &headless}) {
      s.change(*t);
      if (s.frame) t->w.frame();
    }
    // The known answer is needed beside the comparison below, which would also pass if both
    // backends were wrong in the same way.
    EXPECT_EQ(drawn.walls[static_cast<std::size_t>(s.wall)]->isVisible(), s.wallVisible);
    for (std::size_t i = 0; i < drawn.walls.size(); ++i)
      EXPECT_EQ(headless.walls[i]->isVisible(), drawn.walls[i]->isVisible()) << "wall " << i;
  }
}

TEST(CullingTest, HeadlessRunsDoTheSameCullingWithoutAnyWindow) {
  RenderWorld w(RenderBackend::Null);
  EXPECT_FALSE(w.renderer->hasGpu());
  MeshRenderer& cube = w.place("Cube", "cube", {0, 0, 10});
  w.frame();
  EXPECT_TRUE(cube.isVisible());
  std::vector<std::uint8_t> pixels;
  std::string error;
  // Culling works without a GPU but pictures do not: the call has to report that by returning
  // false and filling in the error text.
  EXPECT_FALSE(w.renderer->renderToImage(w.world, 16, 16, pixels, error));
  EXPECT_FALSE(error.empty());
}

TEST(CullingTest, MainCameraIsTheOldestEnabledCameraTaggedMainCamera) {
  RenderWorld w;
  // Created before the second tagged camera, so a lookup that ignored tags would return this one
  // once the first camera is disabled.
  GameObject& other = w.world.createObject("Untagged camera");
  other.addComponent<Camera>();
  GameObject& second = w.world.createObject("Second main");
  second.setTag("MainCamera");
  Camera& later = second.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), w.camera);
  w.camera->setEnabled(false);
  EXPECT_EQ(Camera::main(), &later);
  // The untagged camera is still enabled here, yet the answer is null: there is no falling back to
  // a camera without the tag.
  second.setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // The lookup follows the current state, so the null answer does not stick once a tagged camera
  // is enabled again.
  w.camera->setEnabled(true);
  EXPECT_EQ(Camera::main(), w.camera);
}

}  // namespace
}  // namespace qm
