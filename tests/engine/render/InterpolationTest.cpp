// Objects moved in fixed steps are drawn between their last two step poses, one step behind; children follow;
// jumps made outside the steps are drawn at once.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/InterpolatedTransform.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/engine/render/RenderFixture.h"

namespace qm {
namespace {

// Moves its object 1 m along +x in every fixed step, as the chase camera is placed.
class StepMover : public Behaviour {
 protected:
  void fixedUpdate() override { transform().translate({1, 0, 0}, Space::World); }
};

}  // namespace
QM_COMPONENT(StepMover, Behaviour) {}
namespace {

using test::RenderWorld;

TEST(InterpolationTest, CameraIsDrawnBetweenItsLastTwoStepPoses) {
  RenderWorld w;
  w.camera->gameObject().addComponent<InterpolatedTransform>();
  w.camera->gameObject().addComponent<StepMover>();
  // Frames of 0.03 s against steps of 0.02 s: the frame time falls at different points between steps.
  struct Row {
    int frame;        // after this many frames
    float expectedX;  // drawn x
  };
  // Step k ends with x = k. At game time t the last step ended at floor(t / 0.02) and the pose drawn is
  // alpha = (t - fixedTime) / 0.02 of the way from the step before it.
  const Row rows[] = {
      {1, 0.5f},  // t = 0.03: steps 1 (x 1); drawn between 0 and 1 at alpha 0.5
      {2, 2.0f},  // t = 0.06: steps 2, 3 (x 3); alpha 0 -> between 2 and 3 at 0 = 2
      {3, 3.5f},  // t = 0.09: step 4 (x 4); alpha 0.5
  };
  int done = 0;
  for (const Row& r : rows) {
    while (done < r.frame) {
      w.world.frame(0.03f);
      ++done;
    }
    Vec3 p;
    Quat q;
    w.camera->renderPose(p, q);
    EXPECT_NEAR(p.x, r.expectedX, 1e-3f) << "after frame " << r.frame;
    EXPECT_NEAR(w.camera->transform().position().x, r.expectedX + (r.frame == 2 ? 1.0f : 0.5f), 1e-3f);
    // Projection uses the drawn pose: a point straight ahead of it is at the centre.
    EXPECT_NEAR(w.camera->worldToViewportPoint(p + Vec3{0, 0, 10}).x, 0.5f, 1e-4f);
  }
}

TEST(InterpolationTest, ChildrenAreDrawnRelativeToTheirInterpolatedAncestor) {
  RenderWorld w;
  GameObject& heli = w.world.createObject("Heli");
  heli.addComponent<InterpolatedTransform>();
  heli.addComponent<StepMover>();
  GameObject& beacon = w.world.createObject("Beacon");
  beacon.transform().setParent(&heli.transform(), false);
  beacon.transform().setLocalPosition({0, 2, 0});
  MeshRenderer& r = beacon.addComponent<MeshRenderer>();
  r.mesh = "sphere";
  GameObject& inside = w.world.createObject("Inside camera");
  inside.transform().setParent(&beacon.transform(), false);
  Camera& cam = inside.addComponent<Camera>();
  w.world.frame(0.03f);
  Vec3 p;
  Quat q;
  cam.renderPose(p, q);
  EXPECT_TRUE(test::near(p, {0.5f, 2, 0}, 1e-3f)) << "a child camera moves with the drawn parent";
  EXPECT_TRUE(test::near(beacon.transform().position(), {1, 2, 0}, 1e-5f)) << "the transform itself is untouched";
}

TEST(InterpolationTest, AJumpOutsideTheStepsIsDrawnAtOnceAndNotSmeared) {
  RenderWorld w;
  w.camera->gameObject().addComponent<InterpolatedTransform>();
  w.camera->gameObject().addComponent<StepMover>();
  w.world.frame(0.03f);
  w.camera->transform().setPosition({100, 0, 0});  // a respawn written in update
  Vec3 p;
  Quat q;
  w.camera->renderPose(p, q);
  EXPECT_NEAR(p.x, 100.0f, 1e-4f) << "moved since the last step: drawn where it is";
  w.world.frame(0.03f);  // t = 0.06: steps 2 and 3 move it to 101, 102
  w.camera->renderPose(p, q);
  EXPECT_NEAR(p.x, 101.0f, 1e-3f) << "the smoothing starts from the jump, not from before it";
}

TEST(InterpolationTest, BodiesWithInterpolationOnAreDrawnBetweenTheirStepPosesWithTheirChildren) {
  RenderWorld w;
  w.world.addSystem(std::make_unique<PhysicsWorld>(w.world));
  GameObject& heli = w.world.createObject("Heli");
  heli.transform().setPosition({0, 50, 0});
  heli.addComponent<SphereCollider>();
  Body& body = heli.addComponent<Body>();
  body.setInterpolate(true);
  GameObject& cockpit = w.world.createObject("Cockpit");
  cockpit.transform().setParent(&heli.transform(), false);
  cockpit.transform().setLocalPosition({0, 1, 0});
  Camera& inside = cockpit.addComponent<Camera>();
  for (int i = 0; i < 3; ++i) w.world.frame(0.03f);  // t = 0.09: four steps, 0.01 s past the last one
  const float alpha = 0.5f;
  const float drawnY =
      body.previousPose().position.y + alpha * (body.currentPose().position.y - body.previousPose().position.y);
  ASSERT_LT(body.currentPose().position.y, body.previousPose().position.y) << "it falls";
  Vec3 p;
  Quat q;
  inside.renderPose(p, q);
  EXPECT_NEAR(p.y, drawnY + 1.0f, 1e-4f);
  EXPECT_GT(p.y, cockpit.transform().position().y) << "drawn a little behind the simulation";
  body.setInterpolate(false);
  inside.renderPose(p, q);
  EXPECT_NEAR(p.y, cockpit.transform().position().y, 1e-5f);
}

TEST(InterpolationTest, WithoutInterpolationTheTransformPoseIsDrawn) {
  RenderWorld w;
  w.camera->gameObject().addComponent<StepMover>();
  w.world.frame(0.03f);
  Vec3 p;
  Quat q;
  w.camera->renderPose(p, q);
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace qm
