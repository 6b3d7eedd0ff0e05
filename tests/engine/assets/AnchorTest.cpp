// Objects placed from a landmark: resolved when their scene or copy is created, before anything wakes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Anchor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace qm {
namespace {

// Where its object stood when it woke.
class PoseAtAwake : public Behaviour {
 public:
  Vec3 seen;

 protected:
  void awake() override { seen = transform().position(); }
};

}  // namespace
QM_COMPONENT(PoseAtAwake, Behaviour) {}
namespace {

void expectNear(const Vec3& got, const Vec3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

class AnchorTest : public testing::Test {
 protected:
  void SetUp() override {
    dir.write("templates/Spot.json", R"({"object": {
      "name": "Spot", "position": [3, 1, -4],
      "components": [{"type": "Anchor", "landmark": "Summit"}, {"type": "PoseAtAwake"}],
      "children": [{"name": "Marker", "position": [0, 2, 0], "components": [{"type": "PoseAtAwake"}]}]}})");
    // The landmarks and what is placed from them come in one file, the landmarks last and one of them turned.
    dir.write("scenes/Valley.json", R"({"objects": [
      {"name": "Points", "position": [5, 0, 5], "rotation": [0, 45, 0], "children": [
        {"template": "Spot", "name": "SummitSpot"},
        {"name": "QuaySpot", "position": [0, 1, 10], "components": [{"type": "Anchor", "landmark": "Harbour"}],
         "children": [{"name": "Crane", "position": [1, 0, 0], "components": [{"type": "Anchor", "landmark": "Summit"}]}]},
        {"name": "Astray", "position": [7, 0, 7], "components": [{"type": "Anchor", "landmark": "Nowhere"}]}]},
      {"name": "World", "children": [{"name": "Landmarks", "children": [
        {"name": "Summit", "position": [100, 50, -20]},
        {"name": "Harbour", "position": [-300, 2, 40], "rotation": [0, 90, 0], "scale": [2, 2, 2]}]}]}
    ]})");
    db = std::make_unique<AssetDatabase>(dir.str());
    world.setSceneSource(db.get());
    log::clear();
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("Valley", &error)) << error;
  }
  Vec3 at(const char* path) { return world.find(path)->transform().position(); }

  test::TempDir dir;
  std::unique_ptr<AssetDatabase> db;
  World world;
};

TEST_F(AnchorTest, APlacedObjectIsAtItsLandmarkPlusItsOffsetInWorldAxes) {
  struct Case {
    const char* path;
    Vec3 expected;
  };
  const Case cases[] = {
      {"Points/SummitSpot", {103, 51, -24}},         // a template instance; the parent's pose does not apply
      {"Points/SummitSpot/Marker", {103, 53, -24}},  // a child follows its placed parent
      {"Points/QuaySpot", {-300, 3, 50}},            // the landmark's rotation and scale do not apply
      {"Points/QuaySpot/Crane", {101, 50, -20}},     // an anchored child of an anchored parent goes where it says
  };
  for (const Case& c : cases) expectNear(at(c.path), c.expected, c.path);
}

TEST_F(AnchorTest, EveryAwakeSeesTheFinalPose) {
  const auto* spot = world.find("Points/SummitSpot")->getComponent<PoseAtAwake>();
  const auto* marker = world.find("Points/SummitSpot/Marker")->getComponent<PoseAtAwake>();
  expectNear(spot->seen, {103, 51, -24}, "the placed object");
  expectNear(marker->seen, {103, 53, -24}, "its child");
}

TEST_F(AnchorTest, AMissingLandmarkIsLoggedAndTheWrittenPoseStays) {
  EXPECT_EQ(test::logLinesWith("no landmark 'Nowhere'"), 1);
  // Under the turned parent at (5, 0, 5): the written local position, unchanged.
  const Vec3 p = world.find("Points")->transform().transformPoint({7, 0, 7});
  expectNear(at("Points/Astray"), p, "Astray");
  EXPECT_EQ(world.find("Points/Astray")->getComponent<Anchor>()->landmark, "Nowhere");
}

TEST_F(AnchorTest, CopiesOfTheTemplateArePlacedAndACopyOfAPlacedObjectStaysPut) {
  GameObject* tmpl = world.loadTemplate("Spot");
  ASSERT_NE(tmpl, nullptr);
  GameObject& fresh = world.instantiate(*tmpl);
  expectNear(fresh.transform().position(), {103, 51, -24}, "a copy of the template");
  EXPECT_EQ(tmpl->getComponent<Anchor>()->landmark, "Summit") << "the template keeps its landmark";

  // A placed object is moved elsewhere and copied: the copy does not measure from the landmark a second time.
  GameObject& placed = *world.find("Points/QuaySpot");
  placed.transform().setPosition({10, 20, 30});
  GameObject& copy = world.instantiate(placed);
  expectNear(copy.transform().position(), {10, 20, 30}, "a copy of a placed object");
}

}  // namespace
}  // namespace qm
