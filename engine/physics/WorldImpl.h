#pragma once
// Inside the physics world: what it keeps per body, collider and joint, how it mirrors them into the Bullet scene,
// and the pair table behind the contact callbacks. Runtime-internal (engine/physics only); no Bullet types here.
//
// Files: PhysicsWorld.cpp (registration, mirroring, the step), PhysicsEvents.cpp (pairs and callbacks),
// PhysicsQueries.cpp (ray casts, sweeps, overlaps).

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Pose.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collision.h"

namespace qm {
class Body;
class Collider;
class Joint;
class World;
}  // namespace qm

namespace qm::physics::detail {

struct WorldImpl;
struct BodyRec;

struct ColliderRec {
  WorldImpl* owner = nullptr;
  Collider* collider = nullptr;
  std::uint64_t id = 0;
  // As last built into the scene:
  bool built = false;
  BodyRec* body = nullptr;  // the body it is a child of (solid or trigger); nullptr: static
  BulletScene::Shape* shape = nullptr;
  BulletScene::Object* own = nullptr;  // static solids and every trigger have an object of their own
  bool trigger = false;
  bool onBodyAsHull = false;  // a concave mesh simulated as its hull on a body
  int layer = 0;
  Vec3 scale;
  std::uint64_t shapeRevision = 0;
  float friction = 0.0f;
  float bounciness = 0.0f;
  std::uint64_t poseSeen = 0;        // transform pose version last mirrored
  Pose childPose;                    // solids on a body: pose in the body's simulation frame
  int childIndex = -1;               // solids on a body: index among the compound's children
  std::uint64_t failedRevision = 0;  // geometry revision that could not be built (logged once)
};

struct BodyRec {
  WorldImpl* owner = nullptr;
  Body* body = nullptr;
  std::uint64_t id = 0;
  BulletScene::Object* object = nullptr;
  std::vector<ColliderRec*> solids;  // the compound's children, in order
  Pose comFrame;                     // simulation frame (centre of mass, principal axes) in the object's frame
  bool compoundDirty = true;         // the set of solids or their shapes changed
  bool dynamicsDirty = true;         // mass, kinematic flag, gravity or constraints changed
  bool builtKinematic = false;
  bool restoreVelocity = false;  // give the new simulation object the body's kept velocities
  std::uint64_t poseSeen = 0;
  Vec3 velocityBeforeStep;  // m/s, for the relative velocity of collisions
};

struct JointRec {
  WorldImpl* owner = nullptr;
  Joint* joint = nullptr;
  std::uint64_t id = 0;
  BulletScene::Constraint* constraint = nullptr;
  BodyRec* a = nullptr;  // as built
  BodyRec* b = nullptr;
  Body* connected = nullptr;  // the connected body the rest pose was taken against
  bool configured = false;    // frameA and frameB hold the rest pose
  bool dirty = true;          // the constraint must be built again
  bool warned = false;        // its missing body has been logged
  Pose frameA;                // joint frame in the body's object frame (unscaled)
  Pose frameB;                // in the connected body's object frame, or in the world
};

/// Two colliders by instance id, lower first.
struct PairKey {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  Ref<Collider> a;  // the lower id
  Ref<Collider> b;
  Ref<Body> bodyA;
  Ref<Body> bodyB;
  bool trigger = false;
  bool announced = false;  // its enter has been delivered (an exit is owed)
  std::uint64_t serial = 0;
};

enum class EventKind { Enter, Stay, Exit };

struct PairEvent {
  EventKind kind = EventKind::Enter;
  PairKey key;
  std::uint64_t serial = 0;
  bool trigger = false;
  Ref<Collider> a;
  Ref<Collider> b;
  Ref<Body> bodyA;
  Ref<Body> bodyB;
  std::vector<ContactPoint> contacts;  // seen from a
  Vec3 relativeVelocity;               // b's velocity minus a's
};

struct WorldImpl {
  WorldImpl(World& world, std::string assetsRoot);
  ~WorldImpl();

  // --- registration (component lifecycle) ---
  void addBody(Body& b);
  void removeBody(Body& b);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  void adoptExisting();

  // --- mirroring and stepping (PhysicsWorld.cpp) ---
  /// Pushes what game code changed to the scene. Without `full` (queries between steps) static colliders that are
  /// already built are left as they are.
  void sync(bool full);
  void step(float dt);
  Pose objectPose(const Body& b) const;
  Pose simulationPose(const BodyRec& r) const;
  Vec3 velocity(const Body& b) const;
  Vec3 angularVelocity(const Body& b) const;
  void setVelocity(Body& b, const Vec3& v);
  void setAngularVelocity(Body& b, const Vec3& w);
  void ensureMassProperties(Body& b);
  float hingeAngle(const Joint& j) const;

  // --- pairs and callbacks (PhysicsEvents.cpp) ---
  void updatePairs();
  void dropPairsOf(std::uint64_t colliderId);
  void deliver();

  World& world;
  std::string assetsRoot;
  Vec3 gravity;
  BulletScene scene;
  std::array<std::uint32_t, 32> masks{};
  std::vector<std::unique_ptr<BodyRec>> bodies;         // by instance id
  std::vector<std::unique_ptr<ColliderRec>> colliders;  // by instance id
  std::vector<std::unique_ptr<JointRec>> joints;        // by instance id
  bool homesDirty = true;                               // bodies came or went: every collider's body is looked up again
  bool syncing = false;

  std::map<PairKey, PairState> pairs;
  std::deque<PairEvent> events;
  std::uint64_t nextSerial = 1;
  bool delivering = false;
  bool unloading = false;  // the scene is being replaced: only objects that survive it hear exits

 private:
  void syncMasks();
  void buildCollider(ColliderRec& c, BodyRec* home);
  void unbuildCollider(ColliderRec& c);
  void rebuildBody(BodyRec& b);
  void syncBody(BodyRec& b);
  void syncJoint(JointRec& j);
  void applyForces(BodyRec& b, float dt);
  void applySprings(float dt);
  void writeBack(float dt);
  void detachSolid(ColliderRec& c);
  Vec3 inverseInertiaTimes(const BodyRec& b, const Vec3& angularMomentum) const;
  BodyRec* homeOf(const Collider& c) const;
  BodyRec* recOf(const Body* b) const;
};

}  // namespace qm::physics::detail
