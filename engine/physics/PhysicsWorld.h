#pragma once
// The physics of a world: bodies, colliders, joints, contacts, triggers and queries, on Bullet.
//
//   world.addSystem(std::make_unique<PhysicsWorld>(world, assetsRoot));
//   PhysicsWorld* physics = world.system<PhysicsWorld>();
//
// Each fixed step (fixedStep, after every behaviour's fixedUpdate): the poses and settings game code changed are
// pushed to the simulation, forces are applied, one Bullet step of the fixed dt runs, poses go back to the
// transforms, drag is applied, then trigger and collision callbacks are delivered (enter, stay each step while the
// pair touches, exit), pair by pair in the order of the two colliders' instance ids, each pair to its lower-id side
// first. A callback goes to every behaviour on the collider's own object and, when different, on its body's object
// (disabled behaviours too, while their object is active). Trigger pairs report when at least one side is on a body
// (trigger–trigger pairs included); collision pairs when at least one side is a dynamic body. Pairs whose layers do
// not collide in the project's collision matrix neither touch nor report. Colliders of one body never pair. A pair
// whose collider (or body) is disabled, deactivated or destroyed gets its exit at once; callbacks that disable or
// destroy things while others are delivered are safe (an exit is owed only for an enter that was delivered). While a
// scene is replaced only objects that survive the load hear the exits of the old scene's pairs; when a world is
// cleared the exits reach whoever is still active.
//
// A run with the same inputs is the same run: one thread, one step of fixed length, ordered iteration.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"

namespace qm {

class World;
class Collider;

namespace physics::detail {
struct WorldImpl;
}

class PhysicsWorld final : public System {
 public:
  /// `assetsRoot`: folder that asset paths (heightmaps, meshes) are relative to; empty: the build's assets folder.
  /// Components already enabled in the world are taken in.
  explicit PhysicsWorld(World& world, std::string assetsRoot = {});
  ~PhysicsWorld() override;

  const char* name() const override { return "PhysicsWorld"; }
  void fixedStep(World& world, float dt) override;
  void sceneUnloading(World& world) override;
  void sceneLoaded(World& world, const std::string& sceneName) override;

  const std::string& assetsRoot() const;
  /// m/s², from the project settings at construction.
  Vec3 gravity() const;
  void setGravity(const Vec3& g);

  // --- queries ---
  // Queries see bodies, their colliders and every collider added, removed, enabled or disabled so far; a static
  // collider (one without a body) that game code moved, scaled, re-layered, made a trigger or reshaped is seen from
  // the next step, or at once after syncTransforms(). Static colliders nothing changed cost a query nothing.
  /// The nearest hit along the ray within maxDistance. A collider the ray starts inside is not reported.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = physics::kInfinity,
               int layerMask = physics::kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
  /// Every collider along the ray (its nearest hit each), nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = physics::kInfinity,
                                     int layerMask = physics::kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
  /// The nearest collider a sphere of `radius` swept from origin along direction touches; colliders the sphere
  /// overlaps where it starts are not reported. hit.distance is how far the centre travelled.
  bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                  float maxDistance = physics::kInfinity, int layerMask = physics::kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::Collide);
  /// Colliders touching or inside the sphere, in instance-id order.
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, int layerMask = physics::kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);

  /// Pushes every pose and structure change to the simulation now (steps do it themselves).
  void syncTransforms();

  /// Runtime-internal state (components reach it through their registration).
  physics::detail::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<physics::detail::WorldImpl> impl_;
};

}  // namespace qm
