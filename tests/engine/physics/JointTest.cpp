// Joints: hinge angle and limits, a hanging chain from a moving kinematic root, re-targeting at run time, springs,
// and fixed joints added and removed at run time.
#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace qm::test {
namespace {

using JointTest = PhysicsTest;

// The angle below the horizontal of a bar lying along its local +z.
float pitchDown(const Body& b) {
  const Vec3 f = b.rotation() * Vec3::forward();
  return std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z)) * math::kRad2Deg;
}

TEST_F(JointTest, HingeLimitsHoldABarThatGravityPullsDown) {
  struct Row {
    const char* what;
    bool useLimits;
    JointLimits limits;
    float expectedAngle;  // degrees: where it settles (free: at least how far it swings)
  };
  const Row rows[] = {
      {"free: it swings down past the vertical", false, {}, 90.0f},
      {"stopped at 30 degrees", true, {-30.0f, 30.0f}, 30.0f},
      {"stopped at 5 degrees", true, {-60.0f, 5.0f}, 5.0f},
  };
  for (const Row& row : rows) {
    world_.clear();
    // A 2 m bar along +z, hinged to the world at its near end about x: gravity turns +z towards −y, a positive
    // rotation about x.
    GameObject& bar = box("Bar", {0, 5, 1}, {0.1f, 0.1f, 2});
    Body& b = body(bar, 2.0f);
    b.setAngularDrag(0.5f);
    auto& hinge = bar.addComponent<HingeJoint>();
    hinge.setAnchor({0, 0, -1});
    hinge.setAxis({1, 0, 0});
    hinge.setUseLimits(row.useLimits);
    hinge.setLimits(row.limits);
    float largest = 0.0f;
    for (int i = 0; i < 250; ++i) {
      steps(1);
      largest = std::max(largest, hinge.angle());
    }
    if (row.useLimits) {
      EXPECT_NEAR(hinge.angle(), row.expectedAngle, 2.0f) << row.what;
      EXPECT_NEAR(pitchDown(b), row.expectedAngle, 2.0f) << row.what;
      EXPECT_LT(largest, row.limits.max + 2.0f) << row.what;
    } else {
      EXPECT_GT(largest, row.expectedAngle - 5.0f) << row.what;
    }
    // The pivot stays where it was.
    expectNear(bar.transform().transformPoint({0, 0, -1}), {0, 5, 0}, 0.02f, row.what);
  }
}

TEST_F(JointTest, ChainOfLimitedHingesHangsFromAMovingKinematicRoot) {
  // Ten 0.45 m segments, each hinged about x to the one above (the top one to a kinematic root), limited to ±15°.
  GameObject& rootObject = box("Root", {0, 10, 0}, {0.3f, 0.3f, 0.3f});
  Body& root = body(rootObject, 10.0f);
  root.setKinematic(true);
  std::vector<Body*> links;
  std::vector<HingeJoint*> hinges;
  Body* above = &root;
  for (int i = 0; i < 10; ++i) {
    const float y = 10.0f - 0.15f - 0.225f - 0.45f * static_cast<float>(i);
    GameObject& seg = box("Segment" + std::to_string(i), {0, y, 0}, {0.1f, 0.45f, 0.1f});
    Body& b = body(seg, 0.5f);
    b.setDrag(1.0f);  // enough air to make it trail well behind the root
    b.setAngularDrag(1.0f);
    auto& h = seg.addComponent<HingeJoint>();
    h.setAnchor({0, 0.225f, 0});
    h.setAxis({1, 0, 0});
    h.setUseLimits(true);
    h.setLimits({-15.0f, 15.0f});
    h.setConnectedBody(above);
    links.push_back(&b);
    hinges.push_back(&h);
    above = &b;
  }
  stepSeconds(2.0f);
  // At rest it hangs straight below the root.
  EXPECT_NEAR(links.back()->position().y, 10.0f - 0.15f - 0.45f * 9.5f, 0.05f);
  EXPECT_LT(links.back()->velocity().length(), 0.05f);

  // The root flies off along +z (speeding up to 4 m/s over half a second, slowing down likewise): the chain trails
  // behind, every hinge within its limits, no link torn away.
  float maxAngle = 0.0f;
  float z = 0.0f;
  for (int i = 1; i <= 150; ++i) {
    const float speed = 4.0f * std::clamp(std::min(i, 100 - i) / 25.0f, 0.0f, 1.0f);
    z += speed * kDt;
    root.movePosition({0, 10, z});
    steps(1);
    for (HingeJoint* h : hinges) maxAngle = std::max(maxAngle, std::fabs(h->angle()));
  }
  // An iterative solver lets a loaded limit give a little.
  EXPECT_LT(maxAngle, 15.0f + 4.0f);
  EXPECT_GT(maxAngle, 12.0f);  // the limits were reached
  Vec3 upperPivot = root.transform().transformPoint({0, -0.15f, 0});
  for (std::size_t i = 0; i < links.size(); ++i) {
    const Vec3 top = links[i]->transform().transformPoint({0, 0.225f, 0});
    EXPECT_LT((top - upperPivot).length(), 0.03f) << "link " << i;
    upperPivot = links[i]->transform().transformPoint({0, -0.225f, 0});
  }
  EXPECT_NEAR(links.front()->velocity().z, 0.0f, 0.5f);  // the root stopped; the chain swings to rest
}

TEST_F(JointTest, ConnectedBodySetAtRunTimeTakesTheRestPoseThen) {
  GameObject& a = box("A", {0, 6, 0}, {0.5f, 0.5f, 0.5f});
  GameObject& b = box("B", {0, 3.5f, 0});
  Body& ba = body(a, 1.0f);
  ba.setKinematic(true);
  Body& bb = body(b, 1.0f);
  bb.setAngularDrag(3.0f);
  bb.setUseGravity(false);
  auto& hinge = b.addComponent<HingeJoint>();
  hinge.setAnchor({0, 0.75f, 0});
  hinge.setAxis({0, 0, 1});
  steps(2);  // hinged to the world where it is
  bb.setUseGravity(true);
  stepSeconds(0.5f);
  EXPECT_NEAR(b.transform().position().y, 3.5f, 0.02f);

  // Re-target to A after moving A to the pivot: B follows A from then on.
  a.transform().setPosition({0, 4.5f, 0});
  hinge.setConnectedBody(&ba);
  stepSeconds(0.2f);
  for (int i = 1; i <= 50; ++i) {
    ba.movePosition({2.0f * static_cast<float>(i) / 50.0f, 4.5f, 0});
    steps(1);
  }
  stepSeconds(3.0f);
  expectNear(b.transform().position(), {2, 3.5f, 0}, 0.1f, "hanging under A");

  // A connected body that is destroyed leaves the joint fixed to the world where it was.
  world_.destroy(&a);
  steps(2);
  const Vec3 pivot = b.transform().transformPoint(hinge.anchor());
  bb.addForce({5, 0, 0}, ForceMode::VelocityChange);
  stepSeconds(1.0f);
  expectNear(b.transform().transformPoint(hinge.anchor()), pivot, 0.02f, "it swings about the same point");
}

TEST_F(JointTest, HingeSpringPullsTowardsItsTarget) {
  physics_->setGravity({});
  GameObject& door = box("Door", {0, 0, 0.5f}, {0.1f, 2, 1});
  Body& b = body(door, 5.0f);
  auto& hinge = door.addComponent<HingeJoint>();
  hinge.setAnchor({0, 0, -0.5f});
  hinge.setAxis({0, 1, 0});
  hinge.setUseSpring(true);
  hinge.setSpring({40.0f, 8.0f, 45.0f});
  stepSeconds(4.0f);
  EXPECT_NEAR(hinge.angle(), 45.0f, 2.0f);
  EXPECT_NEAR(door.transform().eulerAngles().y, 45.0f, 2.0f);
  EXPECT_LT(b.angularVelocity().length(), 0.05f);
}

TEST_F(JointTest, FixedJointAddedAndRemovedAtRunTime) {
  GameObject& magnetObject = box("Magnet", {0, 10, 0});
  Body& magnet = body(magnetObject, 50.0f);
  magnet.setKinematic(true);
  GameObject& crate = box("Crate", {0, 8.5f, 0});
  Body& load = body(crate, 20.0f);
  stepSeconds(0.1f);  // falling
  crate.transform().setPosition({0, 8.5f, 0});
  load.setVelocity({});
  auto& weld = crate.addComponent<FixedJoint>();
  weld.setConnectedBody(&magnet);
  for (int i = 1; i <= 100; ++i) {
    magnet.movePosition({3.0f * kDt * static_cast<float>(i), 10, 0});
    steps(1);
  }
  const Vec3 offset = crate.transform().position() - magnetObject.transform().position();
  expectNear(offset, {0, -1.5f, 0}, 0.05f, "it hangs welded under the magnet");
  EXPECT_NEAR(load.velocity().x, 3.0f, 0.1f);

  world_.destroy(&weld);  // release
  stepSeconds(1.0f);
  EXPECT_LT(crate.transform().position().y, 8.5f - 4.0f);
}

}  // namespace
}  // namespace qm::test
