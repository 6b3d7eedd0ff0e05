#pragma once
// A small physics scene for tests: a world with its physics world, stepped by seconds at the fixed step, plus
// builders for the objects most tests need and a behaviour that records every contact callback.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace qm::test {

/// Records what one object hears: "enter:<other object>", "stay:...", "exit:...", "tenter:..." for triggers.
class ContactRecorder : public Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;  // enter and stay, as received (pointers valid in the step they came)
  std::function<void(const std::string& event, Collider& other)> onEvent;  // runs after recording

  int count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& e : events)
      if (e.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  void onCollisionEnter(const Collision& c) override { note("enter", c, true); }
  void onCollisionStay(const Collision& c) override { note("stay", c, true); }
  void onCollisionExit(const Collision& c) override { note("exit", c, false); }
  void onTriggerEnter(Collider& other) override { noteTrigger("tenter", other); }
  void onTriggerStay(Collider& other) override { noteTrigger("tstay", other); }
  void onTriggerExit(Collider& other) override { noteTrigger("texit", other); }

 private:
  void note(const char* kind, const Collision& c, bool keep) {
    events.push_back(std::string(kind) + ":" + c.otherCollider->gameObject().name());
    if (keep) collisions.push_back(c);
    if (onEvent) onEvent(kind, *c.otherCollider);
  }
  void noteTrigger(const char* kind, Collider& other) {
    events.push_back(std::string(kind) + ":" + other.gameObject().name());
    if (onEvent) onEvent(kind, other);
  }
};

class PhysicsTest : public testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  PhysicsTest() : saved_(ProjectSettings::current()) {
    ProjectSettings s;  // every layer collides with every other
    s.gravity = {0.0f, -9.81f, 0.0f};
    ProjectSettings::install(s);
    physics_ = &world_.addSystem(std::make_unique<PhysicsWorld>(world_, QM_TEST_ASSETS));
  }
  ~PhysicsTest() override {
    world_.clear();
    ProjectSettings::install(saved_);
  }
  /// The settings in use; tests may change the collision matrix (the physics world follows at its next step).
  ProjectSettings& settings() { return ProjectSettings::current(); }

  /// Runs whole fixed steps covering `seconds` (one frame of exactly one step each).
  void stepSeconds(float seconds) {
    const int n = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < n; ++i) world_.frame(kDt);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world_.frame(kDt);
  }

  /// An object at `position` with a box collider of `size`.
  GameObject& box(const std::string& name, const Vec3& position, const Vec3& size = {1, 1, 1}) {
    GameObject& o = world_.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
  }
  GameObject& sphere(const std::string& name, const Vec3& position, float radius = 0.5f) {
    GameObject& o = world_.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>().setRadius(radius);
    return o;
  }
  /// A static ground slab whose top is at y = 0.
  GameObject& ground(const std::string& name = "Ground") { return box(name, {0, -0.5f, 0}, {40, 1, 40}); }
  Body& body(GameObject& o, float mass = 1.0f) {
    Body& b = o.addComponent<Body>();
    b.setMass(mass);
    return b;
  }

  World world_;
  PhysicsWorld* physics_ = nullptr;

 private:
  ProjectSettings saved_;
};

inline void expectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace qm::test
