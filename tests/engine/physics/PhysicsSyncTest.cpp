// What game code changes between steps reaches the simulation: static colliders moved (their own transform, a
// parent's, re-parenting), switched off and on, re-layered, turned into triggers, reshaped; bodies added to and
// taken from objects that already have colliders, switched between kinematic and dynamic; objects created and
// destroyed between steps; sphere casts that start inside meshes and terrain.
#include <memory>
#include <string>

#include "engine/physics/Heightfield.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace qm::test {
namespace {

using PhysicsSyncTest = PhysicsTest;

// What a ray along +z from `from` hits first ("none" when nothing), and how far.
std::string ahead(PhysicsWorld& p, const Vec3& from = {}, float* distance = nullptr) {
  RaycastHit hit;
  if (!p.raycast(from, Vec3::forward(), hit, 100.0f, physics::kAllLayers)) return "none";
  if (distance) *distance = hit.distance;
  return hit.gameObject()->name();
}

// A kinematic ball that sits still and records the triggers it is in.
ContactRecorder& restingBall(World& world, const Vec3& at) {
  GameObject& o = world.createObject("Ball");
  o.transform().setPosition(at);
  o.addComponent<SphereCollider>().setRadius(0.3f);
  o.addComponent<Body>().setKinematic(true);
  return o.addComponent<ContactRecorder>();
}

TEST_F(PhysicsSyncTest, StaticCollidersMovedByCodeAreHitAndTouchedWhereTheyAreNow) {
  // Wall (solid) and Zone (a trigger) start 30 m off to the side as children of Holder; moved onto the z axis, a
  // ray along +z meets Wall at z = 10 and Zone takes in a ball resting at z = 20, beside the ray.
  enum class How { OwnTransform, Parent, Reparent };
  struct Row {
    const char* what;
    How how;
  };
  const Row rows[] = {
      {"each object's own transform written", How::OwnTransform},
      {"their parent moved", How::Parent},
      {"re-parented, keeping their local poses, under an object on the axis", How::Reparent},
  };
  for (const Row& row : rows) {
    world_.clear();
    GameObject& holder = world_.createObject("Holder");
    holder.transform().setPosition({30, 0, 0});
    GameObject& onAxis = world_.createObject("OnAxis");
    GameObject& wall = box("Wall", {30, 0, 10}, {2, 2, 1});
    GameObject& zone = box("Zone", {30, 0, 20}, {4, 4, 4});
    zone.getComponent<Collider>()->setTrigger(true);
    for (GameObject* o : {&wall, &zone}) o->transform().setParent(&holder.transform());
    ContactRecorder& ballHeard = restingBall(world_, {1.2f, 0, 20});
    steps(2);
    ASSERT_EQ(ahead(*physics_), "none") << row.what;
    ASSERT_EQ(ballHeard.count("tenter:"), 0) << row.what;

    auto move = [&](bool there) {
      switch (row.how) {
        case How::OwnTransform:
          wall.transform().setPosition({there ? 0.0f : 30.0f, 0, 10});
          zone.transform().setPosition({there ? 0.0f : 30.0f, 0, 20});
          break;
        case How::Parent: holder.transform().setPosition({there ? 0.0f : 30.0f, 0, 0}); break;
        case How::Reparent:
          for (GameObject* o : {&wall, &zone})
            o->transform().setParent(there ? &onAxis.transform() : &holder.transform(), false);
          break;
      }
    };
    move(true);
    ahead(*physics_);  // a query between the move and the step must not lose the move
    steps(1);
    float distance = 0.0f;
    EXPECT_EQ(ahead(*physics_, {}, &distance), "Wall") << row.what;
    EXPECT_NEAR(distance, 9.5f, 1e-3f) << row.what;
    EXPECT_EQ(ballHeard.count("tenter:Zone"), 1) << row.what;

    move(false);
    physics_->syncTransforms();
    EXPECT_EQ(ahead(*physics_), "none") << row.what << ": moved away, seen at once after syncTransforms";
    steps(1);
    EXPECT_EQ(ballHeard.count("texit:Zone"), 1) << row.what;
  }
}

TEST_F(PhysicsSyncTest, ColliderSwitchedOffMovedAndOnAgainIsWhereItIsNow) {
  enum class How { Component, Object };
  struct Row {
    const char* what;
    How how;
  };
  const Row rows[] = {{"the collider disabled", How::Component}, {"its object deactivated", How::Object}};
  for (const Row& row : rows) {
    world_.clear();
    GameObject& wall = box("Wall", {0, 0, 10}, {2, 2, 1});
    GameObject& zone = box("Zone", {0, 0, 20}, {4, 4, 4});
    zone.getComponent<Collider>()->setTrigger(true);
    ContactRecorder& ballHeard = restingBall(world_, {1.2f, 0, 20});
    steps(2);
    ASSERT_EQ(ballHeard.count("tenter:Zone"), 1) << row.what;
    auto set = [&](bool on) {
      for (GameObject* o : {&wall, &zone}) {
        if (row.how == How::Component) {
          o->getComponent<Collider>()->setEnabled(on);
        } else {
          o->setActive(on);
        }
      }
    };
    set(false);
    EXPECT_EQ(ahead(*physics_), "none") << row.what;
    EXPECT_EQ(ballHeard.count("texit:Zone"), 1) << row.what;
    wall.transform().setPosition({0, 0, 15});
    zone.transform().setPosition({0, 0, 40});
    steps(1);
    set(true);
    float distance = 0.0f;
    EXPECT_EQ(ahead(*physics_, {}, &distance), "Wall") << row.what;
    EXPECT_NEAR(distance, 14.5f, 1e-3f) << row.what;
    steps(2);
    EXPECT_EQ(ballHeard.count("tenter:Zone"), 1) << row.what << ": switched on away from the ball";
    zone.transform().setPosition({0, 0, 20});
    steps(1);
    EXPECT_EQ(ballHeard.count("tenter:Zone"), 2) << row.what << ": moved back onto it";
  }
}

TEST_F(PhysicsSyncTest, LayerChangesReachContactsAndQueries) {
  // A crate (layer 8) rests on the ground (layer 9); one of them moves to layer 12, which meets neither.
  struct Row {
    const char* what;
    bool groundMoves;  // else the crate
  };
  for (const Row row : {Row{"the ground re-layered", true}, Row{"the crate re-layered", false}}) {
    world_.clear();
    settings().setLayersCollide(8, 12, false);
    settings().setLayersCollide(9, 12, false);
    GameObject& g = ground();
    g.setLayer(9);
    auto& groundHeard = g.addComponent<ContactRecorder>();
    GameObject& crate = box("Crate", {0, 0.5f, 0});
    crate.setLayer(8);
    body(crate);
    stepSeconds(0.5f);
    ASSERT_EQ(groundHeard.count("enter:Crate"), 1) << row.what;
    GameObject& moved = row.groundMoves ? g : crate;
    const int before = moved.layer();
    moved.setLayer(12);
    steps(1);
    EXPECT_EQ(groundHeard.count("exit:Crate"), 1) << row.what;
    // A ray down onto the re-layered object, beside the crate for the ground.
    const Vec3 above = row.groundMoves ? Vec3{5, 5, 5} : crate.transform().position() + Vec3{0, 3, 0};
    RaycastHit hit;
    EXPECT_FALSE(physics_->raycast(above, Vec3::down(), hit, 10.0f, 1 << before)) << row.what;
    ASSERT_TRUE(physics_->raycast(above, Vec3::down(), hit, 10.0f, 1 << 12)) << row.what;
    EXPECT_EQ(hit.gameObject(), &moved) << row.what;
    stepSeconds(1.0f);
    EXPECT_LT(crate.transform().position().y, -2.0f) << row.what << ": fell through";
  }
}

TEST_F(PhysicsSyncTest, TriggerFlagShapeAndHeightsOfStaticCollidersFollow) {
  // A crate rests on a floor whose top is at y = 0; then the floor changes so that it no longer holds the crate.
  enum class Change { BecomesTrigger, Shrinks, TerrainLowered };
  struct Row {
    const char* what;
    Change change;
  };
  const Row rows[] = {
      {"the floor becomes a trigger", Change::BecomesTrigger},
      {"the floor shrinks away from under the crate", Change::Shrinks},
      {"the terrain's heights are lowered by 10 m", Change::TerrainLowered},
  };
  auto flat = [](float height) {
    return std::make_shared<const Heightfield>(
        Heightfield::fromFunction(5, 5, 40.0f, 40.0f, 20.0f, [height](float, float) { return height; }));
  };
  for (const Row& row : rows) {
    world_.clear();
    GameObject* floor = nullptr;
    if (row.change == Change::TerrainLowered) {
      floor = &world_.createObject("Floor");
      floor->transform().setPosition({-20, -10, -20});
      floor->addComponent<Terrain>().setHeightfield(flat(10.0f));
      floor->addComponent<TerrainCollider>();
    } else {
      floor = &ground("Floor");
    }
    auto& floorHeard = floor->addComponent<ContactRecorder>();
    GameObject& crate = box("Crate", {5, 0.5f, 5});
    body(crate).setConstraints(BodyConstraints::FreezeRotation);
    stepSeconds(0.5f);
    ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << row.what;
    switch (row.change) {
      case Change::BecomesTrigger: floor->getComponent<Collider>()->setTrigger(true); break;
      case Change::Shrinks: floor->getComponent<BoxCollider>()->setSize({1, 1, 1}); break;
      case Change::TerrainLowered: floor->getComponent<Terrain>()->setHeightfield(flat(0.0f)); break;
    }
    stepSeconds(1.0f);
    EXPECT_LT(crate.transform().position().y, -1.0f) << row.what;
    EXPECT_EQ(floorHeard.count("exit:Crate"), 1) << row.what;
    if (row.change == Change::BecomesTrigger) {
      EXPECT_EQ(floorHeard.count("tenter:Crate"), 1) << row.what;
    }
    if (row.change == Change::TerrainLowered) {
      stepSeconds(1.0f);
      EXPECT_NEAR(crate.transform().position().y, -9.5f, 0.1f) << row.what << ": lands on the new heights";
    }
  }
}

TEST_F(PhysicsSyncTest, ABodyAddedToStaticCollidersCarriesThemAndLeavesThemWhereTheyAreWhenRemoved) {
  // Cart: a 1 m box with a Mast (0.2 × 1 × 0.2 m) standing on it as a child; the top of the mast is 1.5 m above
  // the cart's origin.
  GameObject& cart = box("Cart", {0, 5, 0});
  GameObject& mast = box("Mast", {0, 6, 0}, {0.2f, 1, 0.2f});
  mast.transform().setParent(&cart.transform());
  auto top = [&] {
    RaycastHit hit;
    return physics_->raycast({0, 20, 0}, Vec3::down(), hit, 30.0f) ? hit.point.y : -1000.0f;
  };
  steps(2);
  ASSERT_NEAR(top(), 6.5f, 1e-3f);

  Body& b = body(cart);
  // Mass properties come from both colliders at once: volumes 1 and 0.04 m³, the mast's centre 1 m up.
  EXPECT_NEAR(b.centerOfMass().y, 0.04f / 1.04f, 1e-4f);
  stepSeconds(0.5f);
  const float fallen = cart.transform().position().y;
  EXPECT_NEAR(fallen, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(top(), fallen + 1.5f, 1e-3f) << "the mast fell with the cart";

  b.setEnabled(false);
  stepSeconds(0.5f);
  EXPECT_NEAR(cart.transform().position().y, fallen, 1e-5f);
  EXPECT_NEAR(top(), fallen + 1.5f, 1e-3f) << "static again where the cart stopped";
  cart.transform().setPosition({0, 2, 0});
  steps(1);
  EXPECT_NEAR(top(), 3.5f, 1e-3f) << "and moved by code as any static collider";
}

TEST_F(PhysicsSyncTest, KinematicBodyCarriesItsTriggerAndKeepsItWhenItFallsAsADynamicOne) {
  // Lift: a kinematic box carrying a child trigger Sensor 1 m below it, moved along x past Marker (static, at
  // x = 4), back over it, off to x = 8, and then let fall.
  GameObject& lift = box("Lift", {0, 1, 0});
  Body& b = body(lift);
  b.setKinematic(true);
  GameObject& sensor = box("Sensor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  sensor.getComponent<Collider>()->setTrigger(true);
  sensor.transform().setParent(&lift.transform());
  auto& sensorHeard = sensor.addComponent<ContactRecorder>();
  box("Marker", {4, 0, 0}, {0.5f, 0.5f, 0.5f});
  for (int i = 1; i <= 50; ++i) {
    b.movePosition({0.1f * static_cast<float>(i), 1, 0});
    steps(1);
  }
  EXPECT_NEAR(lift.transform().position().x, 5.0f, 1e-4f);
  EXPECT_EQ(sensorHeard.count("tenter:Marker"), 1);
  EXPECT_EQ(sensorHeard.count("texit:Marker"), 1) << "passed it";
  b.movePosition({4, 1, 0});
  steps(2);
  EXPECT_EQ(sensorHeard.count("tenter:Marker"), 2) << "back over it";
  b.movePosition({8, 1, 0});
  steps(2);
  EXPECT_EQ(sensorHeard.count("texit:Marker"), 2);

  b.setKinematic(false);
  stepSeconds(1.0f);
  const float y = lift.transform().position().y;
  EXPECT_LT(y, -2.0f);
  // From below, the sensor comes first, where it hangs under the lift; without triggers the lift itself.
  RaycastHit hit;
  ASSERT_TRUE(physics_->raycast({8, y - 3, 0}, Vec3::up(), hit, 10.0f, physics::kAllLayers, QueryTriggers::Collide));
  EXPECT_EQ(hit.gameObject(), &sensor);
  EXPECT_NEAR(hit.point.y, y - 1.25f, 1e-3f);
  ASSERT_TRUE(physics_->raycast({8, y - 3, 0}, Vec3::up(), hit, 10.0f, physics::kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.gameObject(), &lift);
  EXPECT_NEAR(hit.point.y, y - 0.5f, 1e-3f);
}

TEST_F(PhysicsSyncTest, ObjectsCreatedAndDestroyedBetweenStepsComeAndGoAtOnce) {
  // A crate falls from 10 m towards the ground (top at y = 0).
  ground();
  GameObject& crate = box("Crate", {0, 10, 0});
  body(crate).setConstraints(BodyConstraints::FreezeRotation);
  auto& crateHeard = crate.addComponent<ContactRecorder>();
  stepSeconds(0.2f);
  box("Slab", {0, 3.5f, 0}, {4, 1, 4});  // top at y = 4
  // Made and unmade before any step saw it, and one made, moved and unmade: neither may hold the crate.
  GameObject& ghost = box("Ghost", {0, 2, 0}, {4, 1, 4});
  world_.destroy(&ghost);
  world_.processDestroys();
  GameObject& moved = box("Moved", {0, 3, 0}, {4, 1, 4});
  steps(1);
  moved.transform().setPosition({0, 2.5f, 0});
  world_.destroy(&moved);
  world_.processDestroys();
  stepSeconds(2.0f);
  EXPECT_NEAR(crate.transform().position().y, 4.5f, 0.05f);
  EXPECT_EQ(crateHeard.count("enter:Slab"), 1);
  EXPECT_EQ(crateHeard.count("enter:Ghost"), 0);
  EXPECT_EQ(crateHeard.count("enter:Moved"), 0);

  GameObject* slab = world_.find("Slab");
  slab->transform().setPosition({0, 3.0f, 0});  // waits for the next step, which the slab does not live to see
  world_.destroy(slab);
  world_.processDestroys();
  EXPECT_EQ(crateHeard.count("exit:Slab"), 1) << "at once";
  stepSeconds(2.0f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "on the ground: nothing of Slab, Ghost or Moved is left";
  EXPECT_EQ(crateHeard.count("enter:Ground"), 1);
}

TEST_F(PhysicsSyncTest, SphereCastsIgnoreOnlyTheMeshesAndTerrainTheyStartIn) {
  // A floor with its top at y = 0 (a two-triangle mesh or a flat terrain) and a mesh wall at z = 10 facing the
  // origin; the sphere (radius 0.5) starts 0.2 m above the floor, so it starts in it.
  enum class Floor { Mesh, Terrain };
  for (const Floor kind : {Floor::Mesh, Floor::Terrain}) {
    world_.clear();
    const char* what = kind == Floor::Mesh ? "mesh floor" : "terrain floor";
    GameObject& floor = world_.createObject("Floor");
    if (kind == Floor::Mesh) {
      floor.addComponent<MeshCollider>().setTriangles({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}},
                                                      {0, 1, 2, 0, 2, 3});
    } else {
      floor.transform().setPosition({-20, -5, -20});
      floor.addComponent<Terrain>().setHeightfield(std::make_shared<const Heightfield>(
          Heightfield::fromFunction(5, 5, 40.0f, 40.0f, 10.0f, [](float, float) { return 5.0f; })));
      floor.addComponent<TerrainCollider>();
    }
    world_.createObject("Wall").addComponent<MeshCollider>().setTriangles(
        {{-5, -5, 10}, {-5, 5, 10}, {5, 5, 10}, {5, -5, 10}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(physics_->sphereCast({0, 0.2f, 0}, 0.5f, Vec3::forward(), hit, 50.0f)) << what;
    EXPECT_EQ(hit.gameObject()->name(), "Wall") << what;
    EXPECT_NEAR(hit.distance, 9.5f, 2e-2f) << what;
    ASSERT_TRUE(physics_->sphereCast({0, 3, 0}, 0.5f, Vec3::down(), hit, 50.0f)) << what << ": from above";
    EXPECT_EQ(hit.gameObject()->name(), "Floor") << what;
    EXPECT_NEAR(hit.distance, 2.5f, 2e-2f) << what;
    // Starting in the wall as well: nothing is left to hit going along the floor.
    EXPECT_FALSE(physics_->sphereCast({0, 0.2f, 9.8f}, 0.5f, Vec3::right(), hit, 10.0f)) << what;
  }
}

}  // namespace
}  // namespace qm::test
