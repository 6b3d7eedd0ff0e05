// Colliders: shapes and their scale, bounds, mesh colliders from code and from files, surface friction and bounce,
// the enable flag and bad geometry.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TempDir.h"

namespace qm::test {
namespace {

using ColliderTest = PhysicsTest;

float topBelow(PhysicsWorld& p, float x, float z) {
  RaycastHit hit;
  return p.raycast({x, 50, z}, Vec3::down(), hit, 100.0f) ? hit.point.y : -1000.0f;
}

TEST_F(ColliderTest, ShapesFollowTheirFieldsAndTheObjectScale) {
  struct Row {
    const char* what;
    std::function<void(GameObject&)> make;
    Vec3 scale;
    Bounds expected;  // world bounds with the object at the origin
  };
  const Row rows[] = {
      {"box",
       [](GameObject& o) {
         o.addComponent<BoxCollider>().setSize({2, 1, 4});
       },
       {1, 1, 1},
       {{-1, -0.5f, -2}, {1, 0.5f, 2}}},
      {"box, centred off the origin and scaled",
       [](GameObject& o) {
         auto& b = o.addComponent<BoxCollider>();
         b.setSize({1, 1, 1});
         b.setCenter({0, 1, 0});
       },
       {2, 3, 1},
       {{-1, 1.5f, -0.5f}, {1, 4.5f, 0.5f}}},
      {"sphere: the largest scale axis scales the radius",
       [](GameObject& o) { o.addComponent<SphereCollider>().setRadius(0.5f); },
       {1, 3, 2},
       {{-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}}},
      {"capsule along z, caps included in the height",
       [](GameObject& o) {
         auto& c = o.addComponent<CapsuleCollider>();
         c.setRadius(0.5f);
         c.setHeight(3.0f);
         c.setDirection(2);
       },
       {1, 1, 1},
       {{-0.5f, -0.5f, -1.5f}, {0.5f, 0.5f, 1.5f}}},
      {"capsule shorter than its caps is a sphere",
       [](GameObject& o) {
         auto& c = o.addComponent<CapsuleCollider>();
         c.setRadius(1.0f);
         c.setHeight(0.5f);
       },
       {1, 1, 1},
       {{-1, -1, -1}, {1, 1, 1}}},
  };
  for (const Row& r : rows) {
    world_.clear();
    GameObject& o = world_.createObject("Shape");
    o.transform().setLocalScale(r.scale);
    r.make(o);
    const Bounds b = o.getComponent<Collider>()->bounds();
    expectNear(b.min, r.expected.min, 1e-4f, r.what);
    expectNear(b.max, r.expected.max, 1e-4f, r.what);
    // The simulated shape has the same extent: a ray from above meets its top.
    EXPECT_NEAR(topBelow(*physics_, r.expected.center().x, r.expected.center().z), r.expected.max.y, 2e-3f) << r.what;
  }
}

TEST_F(ColliderTest, BoundsFollowRotationAndScaleChangesReachTheSimulation) {
  GameObject& o = box("Plank", {0, 0, 0}, {4, 1, 1});
  o.transform().setRotation(Quat::euler(0, 0, 90));  // the long side now stands up
  expectNear(o.getComponent<Collider>()->bounds().max, {0.5f, 2, 0.5f}, 1e-4f);
  EXPECT_NEAR(topBelow(*physics_, 0, 0), 2.0f, 2e-3f);
  o.transform().setLocalScale({2, 1, 1});
  physics_->syncTransforms();  // a static collider changed by game code reaches queries with the next step or this
  EXPECT_NEAR(topBelow(*physics_, 0, 0), 4.0f, 2e-3f);
}

TEST_F(ColliderTest, DisabledColliderIsOutOfTheWorldUntilEnabled) {
  GameObject& o = box("Crate", {0, 0, 0});
  Collider& c = *o.getComponent<Collider>();
  EXPECT_NEAR(topBelow(*physics_, 0, 0), 0.5f, 1e-3f);
  c.setEnabled(false);
  EXPECT_EQ(topBelow(*physics_, 0, 0), -1000.0f);
  c.setEnabled(true);
  EXPECT_NEAR(topBelow(*physics_, 0, 0), 0.5f, 1e-3f);
  o.setActive(false);
  EXPECT_EQ(topBelow(*physics_, 0, 0), -1000.0f);
}

TEST_F(ColliderTest, MeshFromTrianglesIsOneSidedAndCarriesBodies) {
  // A 10 m square floor at y = 1 made of two triangles facing up.
  GameObject& floor = world_.createObject("Floor");
  floor.addComponent<MeshCollider>().setTriangles({{-5, 1, -5}, {-5, 1, 5}, {5, 1, 5}, {5, 1, -5}}, {0, 1, 2, 0, 2, 3});
  RaycastHit hit;
  ASSERT_TRUE(physics_->raycast({1, 10, 1}, Vec3::down(), hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  expectNear(hit.normal, {0, 1, 0}, 1e-3f);
  EXPECT_FALSE(physics_->raycast({1, -10, 1}, Vec3::up(), hit)) << "back faces are not hit";
  Body& crate = body(box("Crate", {0, 3, 0}));
  stepSeconds(1.5f);
  EXPECT_NEAR(crate.position().y, 1.5f, 0.03f);
}

TEST_F(ColliderTest, MeshFromAnObjFileOnABodyFallsAndRests) {
  for (const bool convex : {true, false}) {  // on a body a non-convex mesh collides as its hull
    world_.clear();
    ground();
    GameObject& rock = world_.createObject("Rock");
    rock.transform().setPosition({0, 3, 0});
    rock.setActive(false);
    auto& mesh = rock.addComponent<MeshCollider>();
    mesh.setConvex(convex);
    mesh.setMesh("physics/cube.obj");  // a 1 m cube with quad faces
    Body& b = body(rock, 3.0f);
    rock.setActive(true);
    ASSERT_EQ(mesh.vertices().size(), 8u);
    EXPECT_EQ(mesh.indices().size(), 36u);
    expectNear(b.inertiaTensor(), Vec3::one() * (3.0f / 6.0f), 1e-3f);  // a cube: m·a²/6
    stepSeconds(2.0f);
    EXPECT_NEAR(b.position().y, 0.5f, 0.03f) << (convex ? "convex" : "as its hull");
  }
}

TEST_F(ColliderTest, BadMeshFilesAreReportedWithFileAndLine) {
  TempDir dir;
  struct Row {
    const char* what;
    const char* text;
    const char* message;
  };
  const Row rows[] = {
      {"corner before its vertex", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", ":3: face corner 3"},
      {"not a number", "v 0 0 zero\n", ":1: a vertex needs three numbers"},
      {"two-corner face", "v 0 0 0\nv 1 0 0\nf 1 2\n", ":3: a face needs at least three corners"},
      {"no faces", "v 0 0 0\n", "no faces"},
  };
  for (const Row& r : rows) {
    const std::string path = dir.write("bad.obj", r.text);
    std::vector<Vec3> v{{9, 9, 9}};
    std::vector<std::uint32_t> i;
    std::string error;
    EXPECT_FALSE(MeshCollider::loadObj(path, v, i, error)) << r.what;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(r.message), std::string::npos) << r.what << ": " << error;
    EXPECT_EQ(v.size(), 1u) << "outputs are left as they were";
  }
  // A collider without geometry is logged once and stays out of the world; the step goes on.
  log::clear();
  world_.createObject("Empty").addComponent<MeshCollider>();
  steps(3);
  int lines = 0;
  for (const std::string& l : log::recent(20)) lines += l.find("'Empty'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

TEST_F(ColliderTest, FrictionAndBouncinessAreAveragedPerContact) {
  struct Row {
    const char* what;
    float slopeFriction, blockFriction;
    float floorBounce, ballBounce;
    bool slides;                   // on a 30° slope: it holds when the average friction exceeds tan 30° = 0.577
    float minRebound, maxRebound;  // m, of a ball dropped from 2.5 m
  };
  const Row rows[] = {
      {"sticky, dead", 1.0f, 1.0f, 0.0f, 0.0f, false, -1.0f, 0.05f},
      {"slippery", 0.0f, 0.0f, 0.0f, 0.0f, true, -1.0f, 0.05f},
      {"averaged friction holds (a product would slide)", 1.0f, 0.3f, 0.0f, 0.0f, false, -1.0f, 0.05f},
      {"averaged friction slides", 0.6f, 0.3f, 0.0f, 0.0f, true, -1.0f, 0.05f},
      {"bouncy", 1.0f, 1.0f, 1.0f, 1.0f, false, 1.8f, 2.6f},
      {"half bounce: a quarter of the height", 1.0f, 1.0f, 0.0f, 1.0f, false, 0.3f, 1.1f},
  };
  for (const Row& r : rows) {
    world_.clear();
    GameObject& slope = box("Slope", {0, 0, 0}, {20, 1, 20});
    slope.transform().setRotation(Quat::euler(30, 0, 0));
    slope.getComponent<Collider>()->setFriction(r.slopeFriction);
    GameObject& floor = box("Floor", {100, -0.5f, 0}, {10, 1, 10});
    floor.getComponent<Collider>()->setBounciness(r.floorBounce);
    // A block resting on the slope, its faces along it.
    GameObject& block = box("Block", Quat::euler(30, 0, 0) * Vec3{0, 1.0f, 0}, {1, 1, 1});
    block.transform().setRotation(Quat::euler(30, 0, 0));
    block.getComponent<Collider>()->setFriction(r.blockFriction);
    Body& sliding = body(block);
    GameObject& ball = sphere("Ball", {100, 3, 0}, 0.5f);
    ball.getComponent<Collider>()->setBounciness(r.ballBounce);
    Body& bouncing = body(ball);
    bouncing.setAngularDrag(0.0f);
    const Vec3 start = sliding.position();
    float rebound = 0.0f;  // highest point after the first touch of the floor
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
      steps(1);
      if (bouncing.velocity().y > 0.0f) landed = true;
      if (landed) rebound = std::max(rebound, bouncing.position().y - 0.5f);
    }
    EXPECT_EQ((sliding.position() - start).length() > 1.0f, r.slides) << r.what;
    EXPECT_GE(rebound, r.minRebound) << r.what;
    EXPECT_LE(rebound, r.maxRebound) << r.what;
  }
}

}  // namespace
}  // namespace qm::test
