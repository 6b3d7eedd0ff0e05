#pragma once
// Inside the physics world: what it keeps per body, collider and joint, how it mirrors them into the Bullet scene,
// and the pair table behind the contact callbacks. Runtime-internal (engine/physics only); no Bullet types here.
//
// Only what changed is looked at: the objects that carry colliders or bodies are watched (ObjectWatcher), and a
// collider whose object moved, was re-layered or re-parented, or whose trigger flag, surface or shape changed, waits
// in a queue for the next sync. Static colliders that nothing touches cost nothing per step or per query. Every body
// is looked at each step; a query between steps looks only at the bodies game code touched since the last sync, as
// the cars cast their wheels' rays one after the other.
//
// Files: PhysicsWorld.cpp (registration, mirroring, the step), PhysicsEvents.cpp (pairs and callbacks),
// PhysicsQueries.cpp (ray casts, sweeps, overlaps), PhysicsWheels.cpp (wheel suspension and tyres).

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectWatcher.h"
#include "engine/math/Pose.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collision.h"

namespace qm {
class Body;
class Collider;
class GameObject;
class Joint;
class Transform;
class WheelCollider;
class World;
}  // namespace qm

namespace qm::physics::detail {

struct WorldImpl;
struct BodyRec;
struct WatchRec;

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
  // Bookkeeping of what changed:
  WatchRec* watch = nullptr;  // its object's watcher
  bool queued = false;        // waits in WorldImpl::dirty
  bool rehome = false;        // a body above it came or went: its body is looked up again
};

/// The registered colliders and bodies of one game object; as the object's watcher it queues the colliders when the
/// object moves or changes layer, and marks the bodies for the next sync when it moves.
struct WatchRec final : ObjectWatcher {
  WorldImpl* owner = nullptr;
  GameObject* object = nullptr;
  std::vector<ColliderRec*> colliders;
  std::vector<BodyRec*> bodies;
  void poseChanged(GameObject& object) override;
  void layerChanged(GameObject& object) override;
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
  Vec3 velocityBeforeStep;    // m/s, for the relative velocity of collisions
  WatchRec* watch = nullptr;  // its object's watcher
  bool touched = false;       // waits in WorldImpl::touched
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
  void addWheel(WheelCollider& w);
  void removeWheel(WheelCollider& w);
  void adoptExisting();

  // --- mirroring and stepping (PhysicsWorld.cpp) ---
  /// Puts the collider in the queue of the next sync (once).
  void queue(ColliderRec& c);
  /// Marks the body for the next sync (once): game code moved it or one of its colliders, or changed its settings.
  void touch(BodyRec& b);
  /// Pushes what game code changed to the scene. Without `full` (queries between steps) static colliders that are
  /// already built stay as they are (and queued) unless a body above them came or went.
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

  // --- wheels (PhysicsWheels.cpp) ---
  /// Suspension and tyre impulses of every wheel, on the bodies' velocities, before the simulation step.
  void stepWheels(float dt);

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
  std::vector<WheelCollider*> wheels;                   // by instance id
  std::vector<ColliderRec*> dirty;                      // colliders to look at in the next sync (ColliderRec::queued)
  std::vector<BodyRec*> touched;                        // bodies to look at in a query's sync (BodyRec::touched)
  std::vector<ColliderRec*> riders;                     // triggers riding on a body, by instance id
  std::unordered_map<const GameObject*, std::unique_ptr<WatchRec>> watches;
  bool syncing = false;
  bool writingBack = false;  // the step is writing body poses: what rides on a body is put in place by the step

  std::map<PairKey, PairState> pairs;
  std::deque<PairEvent> events;
  std::uint64_t nextSerial = 1;
  bool delivering = false;
  bool unloading = false;  // the scene is being replaced: only objects that survive it hear exits

 private:
  void syncMasks();
  WatchRec& watchOf(GameObject& o);
  void forget(WatchRec& w);
  void watch(ColliderRec& c);
  void unwatch(ColliderRec& c);
  void watch(BodyRec& b);
  void unwatch(BodyRec& b);
  void rehomeBelow(Transform& t);
  void syncCollider(ColliderRec& c);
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
