// The order of lifecycle hooks, activation rules, deferred destruction and handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace qm {
namespace {

// Puts a recording behaviour on objects, drives the world and compares the exact order of the hook
// calls. The hooks append to one global list, and take() hands it over and empties it, so each
// comparison covers what happened since the last take. That is why tests call take() to drop setup
// events before the step they check. Activation, enabling and copying run their hooks before the
// call returns, while start and the update hooks need a frame and destruction waits for the end of
// a phase.
std::vector<std::string> gEvents;

// Records every hook as "<object name>:<hook>".
class LifeRecorder : public Behaviour {
 public:
  int value = 0;
  Ref<GameObject> other;
  // Keeps what value held when start ran, which shows whether a field set after addComponent was
  // seen in time.
  std::string tagOnStart;

 protected:
  // The name is read at the moment of the call, so a copy whose awake ran before it was renamed
  // would show up under the original's name.
  void note(const char* hook) { gEvents.push_back(gameObject().name() + ":" + hook); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override {
    note("start");
    tagOnStart = std::to_string(value);
  }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

}  // namespace
// Stands in qm itself, so the unnamed namespace is closed before it and reopened after it. The
// copying tests need both fields: value must arrive in the copy, and other must be redirected when
// it points inside the copied hierarchy.
QM_COMPONENT(LifeRecorder, Behaviour) {
  type.field("value", &LifeRecorder::value);
  type.field("other", &LifeRecorder::other);
}
namespace {

std::vector<std::string> take() {
  auto e = std::move(gEvents);
  // A moved-from vector is valid but its content is unspecified; clearing makes sure the next
  // events start from an empty list.
  gEvents.clear();
  return e;
}

class LifecycleTest : public testing::Test {
 protected:
  // The list outlives a test, and leftovers would come first in the next comparison.
  void SetUp() override { gEvents.clear(); }
  World world;
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartIsDeferredToTheFirstUpdate) {
  GameObject& o = world.createObject("A");
  auto& r = o.addComponent<LifeRecorder>();
  EXPECT_EQ(take(), (std::vector<std::string>{"A:awake", "A:enable"}));
  r.value = 7;         // the creator sets a field after creating: start must see it
  world.frame(0.01f);  // shorter than a fixed step: no fixedUpdate this frame
  EXPECT_EQ(take(), (std::vector<std::string>{"A:start", "A:update", "A:late"}));
  EXPECT_EQ(r.tagOnStart, "7");
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedStep) {
  world.createObject("A").addComponent<LifeRecorder>();
  take();
  // Exactly one fixed step long, so the frame holds one fixedUpdate, and start has to come before
  // it rather than just before update.
  world.frame(0.02f);
  EXPECT_EQ(take(), (std::vector<std::string>{"A:start", "A:fixed", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, InstantiateRunsAwakeAndEnableOnTheCopyBeforeReturningWithCloneName) {
  GameObject& original = world.createObject("Car");
  original.addComponent<LifeRecorder>().value = 3;
  // Switching off and on again leaves the original active with its awake already behind it; the
  // copy must still get an awake of its own.
  original.setActive(false);
  take();
  original.setActive(true);
  take();
  GameObject& copy = world.instantiate(original, Vec3{1, 2, 3}, Quat::identity());
  EXPECT_EQ(copy.name(), "Car(Clone)");
  EXPECT_EQ(take(), (std::vector<std::string>{"Car(Clone):awake", "Car(Clone):enable"}));
  EXPECT_EQ(copy.getComponent<LifeRecorder>()->value, 3);
  EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(LifecycleTest, ReferencesInsideACopiedHierarchyPointIntoTheCopy) {
  GameObject& root = world.createObject("Root");
  GameObject& child = world.createObject("Child");
  child.transform().setParent(&root.transform());
  GameObject& outside = world.createObject("Outside");
  auto& r = root.addComponent<LifeRecorder>();
  r.other = &child;
  auto& r2 = child.addComponent<LifeRecorder>();
  r2.other = &outside;
  // A reference to an object inside the copied hierarchy moves to that object's copy, while one to
  // an object outside stays as it is.
  GameObject& copy = world.instantiate(root);
  GameObject* copiedChild = &copy.transform().child(0)->gameObject();
  EXPECT_EQ(copy.getComponent<LifeRecorder>()->other.get(), copiedChild);
  EXPECT_EQ(copiedChild->getComponent<LifeRecorder>()->other.get(), &outside);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesWithoutASecondAwakeOrStart) {
  GameObject& parent = world.createObject("P");
  GameObject& child = world.createObject("C");
  child.transform().setParent(&parent.transform());
  parent.addComponent<LifeRecorder>();
  child.addComponent<LifeRecorder>();
  // Lets start run now, so that the lists below hold activation events alone.
  world.frame(0.01f);
  take();
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag stays true; it is inactive through its parent, and comes back with it.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(take(), (std::vector<std::string>{"P:disable", "C:disable"}));
  world.frame(0.01f);
  EXPECT_TRUE(take().empty()) << "inactive objects get no updates";
  parent.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"P:enable", "C:enable"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsFirstActive) {
  GameObject& parent = world.createObject("P");
  parent.setActive(false);
  GameObject& child = world.createObject("C");
  child.transform().setParent(&parent.transform());
  // The child is active by its own flag, but the inactive parent holds back awake as well as
  // enable.
  child.addComponent<LifeRecorder>();
  EXPECT_TRUE(take().empty());
  parent.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"C:awake", "C:enable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoEnableOrStartUntilEnabled) {
  GameObject& o = world.createObject("A");
  // On an active object addComponent would already have run enable, so the object is off until the
  // component has been disabled.
  o.setActive(false);
  auto& r = o.addComponent<LifeRecorder>();
  r.setEnabled(false);
  o.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"A:awake"}));
  world.frame(0.005f);
  EXPECT_TRUE(take().empty());
  r.setEnabled(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"A:enable"}));
  // This frame and the one before add up to 0.01 s, less than a fixed step, so no fixedUpdate
  // appears.
  world.frame(0.005f);
  EXPECT_EQ(take(), (std::vector<std::string>{"A:start", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfThePhaseAndHandlesThenTestEmpty) {
  GameObject& o = world.createObject("A");
  auto& r = o.addComponent<LifeRecorder>();
  Ref<GameObject> handle(o);
  Ref<LifeRecorder> compHandle(r);
  take();
  world.destroy(&o);
  world.destroy(&o);  // twice is harmless
  // Calls right after destroy still work.
  EXPECT_TRUE(handle);
  EXPECT_EQ(handle->name(), "A");
  // Does by hand what a frame does at the end of a phase. One disable and one destroy in the list
  // show that the second request added nothing.
  world.processDestroys();
  EXPECT_EQ(take(), (std::vector<std::string>{"A:disable", "A:destroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(compHandle);
  EXPECT_EQ(world.find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterADelayUsesGameTime) {
  GameObject& o = world.createObject("A");
  Ref<GameObject> handle(o);
  world.destroy(&o, 0.5f);
  for (int i = 0; i < 29; ++i) world.frame(1.0f / 60.0f);
  EXPECT_TRUE(handle) << "still there after 29 frames (0.483 s)";
  world.frame(1.0f / 60.0f);
  // Thirty frames add up to 0.5 s only within rounding; the 31st, at about 0.517 s, is clearly
  // past it.
  world.frame(1.0f / 60.0f);
  EXPECT_FALSE(handle) << "gone after 0.5 s";
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject& o = world.createObject("A");
  auto& r = o.addComponent<LifeRecorder>();
  Ref<LifeRecorder> h(r);
  take();
  // Given a component instead of an object, destroy takes away just that one, with the same two
  // hooks.
  world.destroy(&r);
  world.processDestroys();
  EXPECT_EQ(take(), (std::vector<std::string>{"A:disable", "A:destroy"}));
  EXPECT_FALSE(h);
  EXPECT_EQ(o.getComponent<LifeRecorder>(), nullptr);
  EXPECT_EQ(world.find("A"), &o);
}

TEST_F(LifecycleTest, FindSeesActiveObjectsByNameAndPathInCreationOrder) {
  GameObject& a1 = world.createObject("Same");
  world.createObject("Same");
  GameObject& parent = world.createObject("Parent");
  GameObject& child = world.createObject("Kid");
  child.transform().setParent(&parent.transform());
  EXPECT_EQ(world.find("Same"), &a1);
  EXPECT_EQ(world.find("Parent/Kid"), &child);
  // A leading slash changes nothing, but the order of the names does: the parent comes first.
  EXPECT_EQ(world.find("/Parent/Kid"), &child);
  EXPECT_EQ(world.find("Kid/Parent"), nullptr);
  child.setActive(false);
  EXPECT_EQ(world.find("Kid"), nullptr);
  EXPECT_EQ(world.findIncludingInactive("Kid"), &child);
  a1.setActive(false);
  // With the first object of that name inactive, the search goes on to the second one.
  EXPECT_NE(world.find("Same"), nullptr);
  EXPECT_NE(world.find("Same"), &a1);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject& inactive = world.createObject("Off");
  inactive.setActive(false);
  GameObject& o = world.createObject("A");
  o.addComponent<LifeRecorder>();
  take();
  // The object's own flag is untouched; disable runs inside setParent because the new parent is
  // inactive.
  o.transform().setParent(&inactive.transform());
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_EQ(take(), (std::vector<std::string>{"A:disable"}));
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
  GameObject& parent = world.createObject("P");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setRotation(Quat::euler(0, 90, 0));
  GameObject& o = world.createObject("A");
  o.transform().setPosition({10, 0, 5});
  // Parenting keeps the world pose and works out a new local one. The parent's forward is now +x,
  // so the offset (0, 0, 5) becomes (-5, 0, 0) in its space.
  o.transform().setParent(&parent.transform());
  const Vec3 local = o.transform().localPosition();
  EXPECT_NEAR(local.x, -5.0f, 1e-4f);  // 5 ahead in the world is 5 to the parent's left after a 90° yaw
  EXPECT_NEAR(local.z, 0.0f, 1e-4f);
  const Vec3 world_ = o.transform().position();
  EXPECT_NEAR(world_.x, 10.0f, 1e-4f);
  EXPECT_NEAR(world_.z, 5.0f, 1e-4f);
}

TEST_F(LifecycleTest, TimeScaleZeroRunsNoFixedStepsButFramesGoOn) {
  GameObject& o = world.createObject("A");
  o.addComponent<LifeRecorder>();
  world.frame(0.01f);
  take();
  world.time().timeScale = 0.0f;
  // At normal scale 0.1 s would hold several fixed steps; scaled by 0 it holds none, while update
  // and lateUpdate still run with a deltaTime of 0.
  world.frame(0.1f);
  EXPECT_EQ(take(), (std::vector<std::string>{"A:update", "A:late"}));
  EXPECT_EQ(world.time().deltaTime, 0.0f);
}

TEST_F(LifecycleTest, LongFramesAreCappedSoFixedStepsCannotPileUp) {
  world.frame(5.0f);
  EXPECT_NEAR(world.time().unscaledDeltaTime, 0.333f, 1e-6f);
  // 0.333 / 0.02 = 16.65, so 16 whole steps fit; the uncapped 5 s would have asked for 250.
  EXPECT_EQ(world.time().fixedStepCount, 16);  // 0.333 s of 0.02 s steps
}

}  // namespace
}  // namespace qm
