// Ray casts, sphere casts and overlaps: nearest hits and what they report, rays starting inside, sweeps starting
// in contact, layer masks and triggers, and the free functions game code calls.
#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace qm::test {
namespace {

// Checks ray casts, sphere casts and overlaps against a row of static boxes, comparing the
// reported object, distance, point and normal with values worked out from box positions and half
// sizes. SetUp builds the two-box scene on the world that the base fixture creates, and a test
// then adds to it, or clears it to build its own. Nothing here steps the world, so a query has to
// find colliders that were created, moved or switched just before it. The expected numbers rest on
// the faces along z: Near spans 4.5 to 5.5 and Far 9.5 to 10.5, so moving either box changes
// results throughout.
class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Two 1 m boxes ahead on +z: Near at z = 5 (layer 9) and Far at z = 10 (layer 4, a trigger: water).
  void SetUp() override {
    GameObject& n = box("Near", {0, 0, 5});
    n.setLayer(9);
    n.setTag("Terrain");
    GameObject& f = box("Far", {0, 0, 10});
    f.setLayer(4);
    f.getComponent<Collider>()->setTrigger(true);
  }
  // Reduces a cast to a name so that table rows can compare hits and misses alike; hit is read
  // only when the cast succeeded. The 100 m range reaches past both boxes, so "none" comes from
  // the mask, the trigger flag or the start point, not from distance.
  std::string firstHit(const Vec3& from, const Vec3& dir, int mask, QueryTriggers t) {
    RaycastHit hit;
    return physics_->raycast(from, dir, hit, 100.0f, mask, t) ? hit.gameObject()->name() : "none";
  }
};

TEST_F(PhysicsQueryTest, RaycastReportsTheNearestHitWithDistancePointNormalAndCollider) {
  RaycastHit hit;
  // No mask or trigger flag is passed, so this also relies on the defaults covering layer 9. The
  // front face is at 5 - 0.5 = 4.5, and the sideways offset of the origin must reappear unchanged
  // in the hit point.
  ASSERT_TRUE(physics_->raycast({0.2f, 0.1f, 0}, Vec3::forward(), hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  expectNear(hit.point, {0.2f, 0.1f, 4.5f}, 1e-3f);
  expectNear(hit.normal, {0, 0, -1}, 1e-3f);
  EXPECT_EQ(hit.gameObject()->tag(), "Terrain");
  EXPECT_EQ(hit.gameObject()->layer(), 9);
  // Near has a collider but no Body, so the hit carries a null body.
  EXPECT_EQ(hit.body, nullptr);
  EXPECT_FALSE(physics_->raycast({0, 0, 0}, Vec3::forward(), hit, 4.4f)) << "shorter than the gap";
  EXPECT_FALSE(physics_->raycast({0, 0, 0}, Vec3::back(), hit));
  EXPECT_FALSE(physics_->raycast({0, 0, 0}, Vec3{}, hit)) << "no direction";
}

TEST_F(PhysicsQueryTest, MasksAndTriggerFlagChooseWhatIsHit) {
  struct Row {
    const char* what;
    Vec3 from;
    int mask;
    QueryTriggers triggers;
    const char* expected;
  };
  // Rows starting at z = 7 stand in the gap between the boxes, so Near is behind the ray and only
  // Far can be met. Mask 528 is 512 + 16, the bits of layers 9 and 4.
  const Row rows[] = {
      {"default mask", {0, 0, 0}, physics::kDefaultRaycastLayers, QueryTriggers::Collide, "Near"},
      {"only water: the trigger", {0, 0, 0}, 1 << 4, QueryTriggers::Collide, "Far"},
      {"water and ground (528 holds 4 and 9)", {0, 0, 7}, 528, QueryTriggers::Collide, "Far"},
      {"triggers skipped", {0, 0, 7}, physics::kAllLayers, QueryTriggers::Ignore, "none"},
      {"triggers skipped, solid ahead", {0, 0, 0}, physics::kAllLayers, QueryTriggers::Ignore, "Near"},
      {"a layer nothing is on", {0, 0, 0}, 1 << 12, QueryTriggers::Collide, "none"},
      {"starting inside Near: it is not reported", {0, 0, 5}, physics::kAllLayers, QueryTriggers::Collide, "Far"},
      {"starting inside the trigger", {0, 0, 10}, physics::kAllLayers, QueryTriggers::Collide, "none"},
  };
  for (const Row& r : rows) EXPECT_EQ(firstHit(r.from, Vec3::forward(), r.mask, r.triggers), r.expected) << r.what;
}

TEST_F(PhysicsQueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
  // Spans z = 7 to 8, so from z = -1 its distance is 8. It is created after Far yet expected
  // before it, which shows that the list is ordered by distance and not by creation.
  box("Between", {0, 0, 7.5f}, {1, 1, 1});
  const std::vector<RaycastHit> hits = physics_->raycastAll({0, 0, -1}, Vec3::forward());
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject()->name(), "Near");
  EXPECT_EQ(hits[1].gameObject()->name(), "Between");
  EXPECT_EQ(hits[2].gameObject()->name(), "Far");
  EXPECT_NEAR(hits[1].distance, 8.0f, 1e-3f);
  EXPECT_EQ(
      physics_->raycastAll({0, 0, -1}, Vec3::forward(), 100.0f, physics::kAllLayers, QueryTriggers::Ignore).size(), 2u);
}

TEST_F(PhysicsQueryTest, RayFromInsideABodyReportsWhatIsBelowNotTheBody) {
  // The wheel probe of a car: from inside the chassis, down to the ground.
  ground();
  // The chassis spans y = 0.5 to 1.5, so the first origin at y = 1.2 is inside it and the ground
  // is 1.2 m below; the later one at y = 3 meets the roof after 1.5 m.
  GameObject& car = box("Car", {0, 1, 0}, {2, 1, 4});
  Body& chassis = body(car, 800.0f);
  chassis.setKinematic(true);
  RaycastHit hit;
  ASSERT_TRUE(physics_->raycast({0.5f, 1.2f, 1}, Vec3::down(), hit, 5.0f, physics::kAllLayers));
  EXPECT_EQ(hit.gameObject()->name(), "Ground");
  EXPECT_NEAR(hit.distance, 1.2f, 1e-3f);
  // From outside, the same body is hit and reported with its body.
  ASSERT_TRUE(physics_->raycast({0.5f, 3, 1}, Vec3::down(), hit, 5.0f, physics::kAllLayers));
  EXPECT_EQ(hit.collider, car.getComponent<Collider>());
  EXPECT_EQ(hit.body, &chassis);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, ARayStartingInsideOrOnAShapeDoesNotReportIt) {
  struct Row {
    const char* what;
    std::function<void(GameObject&)> make;
    Vec3 from;
  };
  // Each start is relative to the shape's centre and lies within it or on its surface. For the
  // sphere, (0, 0.5, 0.3) is about 0.58 from the centre, less than the radius of 1.
  const Row rows[] = {
      {"box",
       [](GameObject& o) {
         o.addComponent<BoxCollider>().setSize({2, 2, 2});
       },
       {0.3f, 0.2f, 0}},
      {"on the box's top face",
       [](GameObject& o) {
         o.addComponent<BoxCollider>().setSize({2, 2, 2});
       },
       {0, 1, 0}},
      {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>().setRadius(1.0f); }, {0, 0.5f, 0.3f}},
      {"capsule", [](GameObject& o) { o.addComponent<CapsuleCollider>().setHeight(4.0f); }, {0, 1.6f, 0}},
      {"convex mesh",
       [](GameObject& o) {
         auto& m = o.addComponent<MeshCollider>();
         m.setConvex(true);
         m.setTriangles({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}}, {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0});
       },
       {0, 0, 0}},
  };
  for (const Row& r : rows) {
    // Clears out Near, Far and the previous row's objects, so that Caster and Below are the only
    // colliders and the count of one further down is exact.
    world_.clear();
    GameObject& caster = world_.createObject("Caster");
    caster.transform().setPosition({0, 10, 0});
    r.make(caster);
    box("Below", {0, 0, 0}, {4, 1, 4});
    RaycastHit hit;
    ASSERT_TRUE(physics_->raycast(r.from + Vec3{0, 10, 0}, Vec3::down(), hit, 50.0f)) << r.what;
    EXPECT_EQ(hit.gameObject()->name(), "Below") << r.what;
    // The full list must leave Caster out as well, so the face through which the ray exits does
    // not count as a hit either.
    EXPECT_EQ(physics_->raycastAll(r.from + Vec3{0, 10, 0}, Vec3::down(), 50.0f).size(), 1u) << r.what;
    ASSERT_TRUE(physics_->raycast({0, 20, 0}, Vec3::down(), hit, 50.0f)) << r.what;
    EXPECT_EQ(hit.gameObject()->name(), "Caster") << r.what << ": from outside it is hit";
  }
}

TEST_F(PhysicsQueryTest, ChildCollidersOfABodyAreHitAsThemselves) {
  GameObject& heli = world_.createObject("Heli");
  heli.transform().setPosition({0, 20, 0});
  Body& b = body(heli);
  b.setKinematic(true);
  // Tail is placed in world space and parented afterwards, and it is still expected at y = 20, so
  // the default setParent keeps the world pose. Its top is 20 + 0.25.
  GameObject& tail = box("Tail", {0, 20, -3}, {0.5f, 0.5f, 2});
  tail.setTag("Body");
  tail.transform().setParent(&heli.transform());
  RaycastHit hit;
  ASSERT_TRUE(physics_->raycast({0, 30, -3}, Vec3::down(), hit, 20.0f));
  EXPECT_EQ(hit.gameObject(), &tail);
  EXPECT_EQ(hit.body, &b);
  EXPECT_NEAR(hit.point.y, 20.25f, 1e-3f);
  // The body moved by game code: queries see it at once.
  heli.transform().setPosition({0, 10, 0});
  // The parent dropped by 10 m and no step ran, yet the child's top must already be at 10 + 0.25.
  ASSERT_TRUE(physics_->raycast({0, 30, -3}, Vec3::down(), hit, 40.0f));
  EXPECT_NEAR(hit.point.y, 10.25f, 1e-3f);
}

TEST_F(PhysicsQueryTest, SphereCastReportsHowFarTheCentreTravelledAndIgnoresStartingContact) {
  RaycastHit hit;
  ASSERT_TRUE(physics_->sphereCast({0, 0, 0}, 0.5f, Vec3::forward(), hit, 50.0f));
  EXPECT_EQ(hit.gameObject()->name(), "Near");
  // The centre stops one radius short of the face, 4.5 - 0.5 = 4, while the contact point lies on
  // the face itself.
  EXPECT_NEAR(hit.distance, 4.0f, 2e-2f);
  EXPECT_NEAR(hit.point.z, 4.5f, 2e-2f);
  expectNear(hit.normal, {0, 0, -1}, 2e-2f);
  // A sphere that already touches Near where it starts does not report it.
  ASSERT_TRUE(physics_->sphereCast({0, 0, 4.2f}, 0.5f, Vec3::forward(), hit, 50.0f));
  EXPECT_EQ(hit.gameObject()->name(), "Far");
  EXPECT_NEAR(hit.distance, 9.5f - 4.2f - 0.5f, 2e-2f);
  // Passing beside Near at 0.6 m from its side.
  EXPECT_FALSE(physics_->sphereCast({1.1f, 0, 0}, 0.5f, Vec3::forward(), hit, 9.0f, 1 << 9));
  // At x = 0.9 the gap to Near's side at x = 0.5 is 0.4, less than the radius, so this sweep clips
  // the box that the one at 1.1 clears.
  EXPECT_TRUE(physics_->sphereCast({0.9f, 0, 0}, 0.5f, Vec3::forward(), hit, 9.0f, 1 << 9));
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsWhatTouchesIt) {
  struct Row {
    const char* what;
    Vec3 center;
    float radius;
    int mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
  };
  // From z = 7.5 the facing sides of both boxes are 2 m away, so radius 2.2 reaches both and 1.5
  // neither. The first row's sphere lies wholly inside Near and still counts, unlike a ray that
  // starts inside.
  const Row rows[] = {
      {"around Near", {0, 0, 5}, 0.1f, physics::kAllLayers, QueryTriggers::Collide, {"Near"}},
      {"reaching both", {0, 0, 7.5f}, 2.2f, physics::kAllLayers, QueryTriggers::Collide, {"Near", "Far"}},
      {"both, triggers skipped", {0, 0, 7.5f}, 2.2f, physics::kAllLayers, QueryTriggers::Ignore, {"Near"}},
      {"both, water only", {0, 0, 7.5f}, 2.2f, 1 << 4, QueryTriggers::Collide, {"Far"}},
      {"in the gap", {0, 0, 7.5f}, 1.5f, physics::kAllLayers, QueryTriggers::Collide, {}},
  };
  for (const Row& r : rows) {
    std::vector<std::string> names;
    for (Collider* c : physics_->overlapSphere(r.center, r.radius, r.mask, r.triggers))
      names.push_back(c->gameObject().name());
    // Compares whole vectors, so the order matters too: Near has to come before Far although both
    // are equally distant.
    EXPECT_EQ(names, r.expected) << r.what;
  }
}

TEST_F(PhysicsQueryTest, FreeFunctionsUseTheCurrentWorld) {
  RaycastHit hit;
  EXPECT_TRUE(physics::raycast({0, 0, 0}, Vec3::forward(), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Near");
  // This overload takes no RaycastHit and only answers whether something was hit; the mask leaves
  // just the trigger Far.
  EXPECT_TRUE(physics::raycast({0, 0, 0}, Vec3::forward(), 100.0f, 1 << 4));
  EXPECT_EQ(physics::raycastAll({0, 0, 0}, Vec3::forward()).size(), 2u);
  EXPECT_TRUE(physics::sphereCast({0, 0, 0}, 0.3f, Vec3::forward(), hit));
  EXPECT_EQ(physics::overlapSphere({0, 0, 10}, 0.2f).size(), 1u);
  expectNear(physics::gravity(), {0, -9.81f, 0}, 1e-6f);
  Collider* near = world_.find("Near")->getComponent<Collider>();
  // A disabled collider must drop out of queries without a step, letting the ray through to Far,
  // and must return just as promptly when enabled again.
  near->setEnabled(false);
  EXPECT_EQ(firstHit({0, 0, 0}, Vec3::forward(), physics::kAllLayers, QueryTriggers::Collide), "Far");
  near->setEnabled(true);
  EXPECT_EQ(firstHit({0, 0, 0}, Vec3::forward(), physics::kAllLayers, QueryTriggers::Collide), "Near");
}

}  // namespace
}  // namespace qm::test
