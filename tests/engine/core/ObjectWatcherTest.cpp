// The object watcher: which changes of a game object it hears (its own pose, an ancestor's, re-parenting, its
// layer) and which it does not.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWatcher.h"
#include "engine/core/World.h"

namespace qm::test {
namespace {

// Checks which changes to a game object reach its watchers, using a watcher that just counts the
// pose and layer calls it gets. The first test runs a table of changes, each in a fresh world with
// a small hierarchy and two watchers on the middle object, then removes the watchers and changes
// the object again to see that the counts stay put. The second test checks that setting position
// and rotation in one call is heard as one pose change.
struct WatchCount final : ObjectWatcher {
  int poses = 0;
  int layers = 0;
  void poseChanged(GameObject&) override { ++poses; }
  void layerChanged(GameObject&) override { ++layers; }
};

TEST(ObjectWatcher, HearsThePoseAndLayerChangesOfItsObjectOnly) {
  struct Objects {
    GameObject& parent;
    GameObject& self;  // the watched one, a child of parent
    GameObject& child;
    GameObject& other;
  };
  struct Row {
    const char* what;
    std::function<void(Objects&)> change;
    bool pose;
    bool layer;
  };
  // The flags tell whether a pose or a layer change must be heard. In the re-parenting row neither
  // parent has been moved, so the notice does not depend on the object ending up somewhere else.
  const Row rows[] = {
      {"own position",
       [](Objects& o) {
         o.self.transform().setPosition({1, 2, 3});
       },
       true, false},
      {"own rotation", [](Objects& o) { o.self.transform().setRotation(Quat::euler(0, 30, 0)); }, true, false},
      {"own scale",
       [](Objects& o) {
         o.self.transform().setLocalScale({2, 2, 2});
       },
       true, false},
      {"parent moved",
       [](Objects& o) {
         o.parent.transform().translate({0, 1, 0});
       },
       true, false},
      {"re-parented", [](Objects& o) { o.self.transform().setParent(&o.other.transform()); }, true, false},
      {"layer", [](Objects& o) { o.self.setLayer(5); }, false, true},
      // Changes that leave the watched object as it was:
      {"its child moved",
       [](Objects& o) {
         o.child.transform().setPosition({4, 0, 0});
       },
       false, false},
      {"another object moved",
       [](Objects& o) {
         o.other.transform().setPosition({4, 0, 0});
       },
       false, false},
      {"the layer it has already", [](Objects& o) { o.self.setLayer(0); }, false, false},
      {"a layer out of range", [](Objects& o) { o.self.setLayer(40); }, false, false},
      {"tag", [](Objects& o) { o.self.setTag("Player"); }, false, false},
  };
  for (const Row& r : rows) {
    // Two systems watching the same object (physics and the renderer) each hear every change.
    WatchCount heard, alsoHeard;
    // Declared after the watchers and so destroyed before them, which means the world's objects
    // never outlive a watcher they might still point to.
    World world;
    Objects o{world.createObject("Parent"), world.createObject("Self"), world.createObject("Child"),
              world.createObject("Other")};
    // The hierarchy is built before the watchers are added; otherwise this re-parenting would
    // itself count as a pose change and spoil the rows that expect none.
    o.self.transform().setParent(&o.parent.transform());
    o.child.transform().setParent(&o.self.transform());
    o.self.addWatcher(&heard);
    o.self.addWatcher(&alsoHeard);
    // If the second add counted, the layer row would give heard 2 calls instead of 1, and the
    // single removal below would not silence it.
    o.self.addWatcher(&heard);  // once is enough
    r.change(o);
    // Poses are only compared with zero, leaving open how many notices one change gives, while a
    // layer change must be heard exactly once.
    EXPECT_EQ(heard.poses > 0, r.pose) << r.what;
    EXPECT_EQ(heard.layers, r.layer ? 1 : 0) << r.what;
    EXPECT_EQ(alsoHeard.poses, heard.poses) << r.what;
    EXPECT_EQ(alsoHeard.layers, heard.layers) << r.what;
    o.self.removeWatcher(&heard);
    EXPECT_TRUE(o.self.isWatchedBy(&alsoHeard));
    o.self.removeWatcher(&alsoHeard);
    EXPECT_FALSE(o.self.isWatchedBy(&alsoHeard));
    o.self.transform().setPosition({9, 9, 9});
    // Layer 7 differs from the layer every row leaves behind (0 or 5), so this is a real change
    // that a remaining watcher would hear.
    o.self.setLayer(7);
    EXPECT_EQ(heard.poses > 0, r.pose) << r.what << ": nothing heard once unwatched";
    EXPECT_EQ(heard.layers, r.layer ? 1 : 0) << r.what << ": nothing heard once unwatched";
    EXPECT_EQ(alsoHeard.poses, heard.poses) << r.what << ": nothing heard once unwatched";
  }
}

TEST(ObjectWatcher, PositionAndRotationSetTogetherAreOneChange) {
  WatchCount heard;
  World world;
  GameObject& parent = world.createObject("Parent");
  // The parent is moved, turned and scaled so that world and local values differ: storing p
  // directly as the local position would double, rotate and shift it, and the read-back below
  // would not match.
  parent.transform().setPosition({1, 2, 3});
  parent.transform().setRotation(Quat::euler(10, 90, 0));
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& self = world.createObject("Self");
  self.transform().setParent(&parent.transform());
  self.addWatcher(&heard);
  const Vec3 p{-4, 5, 6};
  const Quat q = Quat::euler(20, 45, 5);
  self.transform().setPositionAndRotation(p, q);
  // Exactly one, since calling the two setters in turn could notify once for the position and
  // again for the rotation.
  EXPECT_EQ(heard.poses, 1);
  const Vec3 at = self.transform().position();
  EXPECT_NEAR(at.x, p.x, 1e-4f);
  EXPECT_NEAR(at.y, p.y, 1e-4f);
  EXPECT_NEAR(at.z, p.z, 1e-4f);
  // Compares by angle because q and -q are the same rotation, so comparing components could fail
  // on an equal result.
  EXPECT_LT(Quat::angle(self.transform().rotation(), q), 1e-2f);
  self.removeWatcher(&heard);
}

}  // namespace
}  // namespace qm::test
