#pragma once
// The Bullet simulation behind the physics world, with the runtime's own types only (Bullet stays in the .cpp).
// Runtime-internal: PhysicsWorld drives it; game code never sees it.
//
// Every simulated thing is an Object: a compound of child Shapes. Bodies are one object each (their solid
// colliders as children, placed in the body's principal frame); every static collider and every trigger collider is
// an object of its own with one child. Each shape carries its collider (the owner), layer and surface values, so
// contacts and query hits name the exact child collider, and the layer collision matrix is applied per child pair.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Pose.h"
#include "engine/math/Vec3.h"

namespace qm::physics::detail {

struct ShapeDesc;

enum class ObjectKind { Static, Trigger, Dynamic, Kinematic };

/// What a shape stands for; `owner` is handed back in contacts and hits.
struct ShapeInfo {
  void* owner = nullptr;
  int layer = 0;
  float friction = 0.6f;
  float bounciness = 0.0f;
};

/// Mass and freedoms of a body object.
struct BodyDynamics {
  float mass = 1.0f;      ///< kg
  Vec3 inertia{1, 1, 1};  ///< kg·m², about the principal axes (the object's own frame)
  bool useGravity = true;
  Vec3 linearFactor{1, 1, 1};   ///< 0 freezes motion along that world axis
  Vec3 angularFactor{1, 1, 1};  ///< 0 freezes rotation about that world axis
};

/// One manifold point between two shapes (A and B as Bullet paired them).
struct RawContact {
  void* ownerA = nullptr;
  void* ownerB = nullptr;
  Vec3 pointOnA;
  Vec3 pointOnB;
  Vec3 normalOnB;  ///< unit, from B towards A
  float distance;  ///< m, negative when overlapping
};

struct RawHit {
  void* owner = nullptr;
  float fraction = 0.0f;  ///< 0..1 along the cast
  Vec3 point;
  Vec3 normal;
};

class BulletScene {
 public:
  struct Shape;
  struct Object;
  struct Constraint;
  /// Decides whether a shape's owner takes part in a query.
  using Accept = std::function<bool(void* owner)>;

  explicit BulletScene(const Vec3& gravity);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  void setGravity(const Vec3& g);  ///< m/s²
  /// Layer a collides with layer b when bit b of masks[a] is set.
  void setCollisionMasks(const std::array<std::uint32_t, 32>& masks);

  // --- shapes ---
  /// nullptr with `error` when the geometry cannot be simulated (no triangles, a zero size, an empty heightfield).
  Shape* createShape(const ShapeDesc& desc, std::string& error);
  void destroyShape(Shape* shape);
  void setShapeInfo(Shape* shape, const ShapeInfo& info);
  const ShapeInfo& shapeInfo(const Shape* shape) const;

  // --- objects ---
  /// A new object at the origin with no children. `bodyKey` groups the objects of one body (0: none), which never
  /// touch each other.
  Object* createObject(ObjectKind kind, std::uint64_t bodyKey);
  /// Destroys the object and every constraint attached to it.
  void destroyObject(Object* object);
  struct Child {
    Shape* shape = nullptr;
    Pose pose;  ///< in the object's frame
  };
  /// Replaces the object's children (its contacts start afresh).
  void setChildren(Object* object, const std::vector<Child>& children);
  void setChildPose(Object* object, int index, const Pose& pose);
  /// Re-reads the children's layers for the broad phase (after a layer change).
  void refreshFilter(Object* object);
  /// Bodies only: switches between dynamic and kinematic and sets mass, inertia, gravity and freedoms.
  void setDynamics(Object* object, ObjectKind kind, const BodyDynamics& dynamics);

  Pose pose(const Object* object) const;
  /// Moves the object at once (a teleport); a body keeps its velocity.
  void setPose(Object* object, const Pose& pose);
  /// Kinematic bodies: the pose to reach by the end of the next step, moving there with the velocity of that move
  /// (what it carries moves with it).
  void setKinematicTarget(Object* object, const Pose& pose);
  Vec3 linearVelocity(const Object* object) const;   ///< m/s (of the object's origin: a body's centre of mass)
  Vec3 angularVelocity(const Object* object) const;  ///< rad/s, world axes
  /// The velocities the object will have in the next step of dt: a kinematic object's pending move (Bullet derives
  /// it only during the step), otherwise its current ones.
  void comingVelocity(const Object* object, float dt, Vec3& v, Vec3& w) const;
  void setLinearVelocity(Object* object, const Vec3& v);
  void setAngularVelocity(Object* object, const Vec3& w);

  // --- constraints (frames in each object's frame; b == nullptr: fixed to the world, frameB in world space) ---
  /// Rotation about frame A's z axis only; with limits the angle stays in [low, high] radians.
  Constraint* createHinge(Object* a, Object* b, const Pose& frameA, const Pose& frameB, bool useLimits,
                          float lowRadians, float highRadians, bool collideConnected);
  Constraint* createFixed(Object* a, Object* b, const Pose& frameA, const Pose& frameB, bool collideConnected);
  void destroyConstraint(Constraint* constraint);
  /// Rotation of A relative to B about the hinge axis, radians (0 when the frames line up).
  float hingeAngle(const Constraint* constraint) const;

  // --- simulation ---
  /// One step of dt seconds.
  void step(float dt);
  /// Every manifold point of the last step, in a stable order.
  void collectContacts(std::vector<RawContact>& out) const;

  // --- queries (layerMask tests objects, and without `triggers` trigger objects are passed over before any shape
  // test; `accept` tests each child's owner) ---
  /// Hits along from..to. A convex shape that contains `from` is not reported; triangle meshes and heightfields
  /// are hit from their front side only. With all == false only the nearest accepted hit is kept.
  void raycast(const Vec3& from, const Vec3& to, std::uint32_t layerMask, bool triggers, bool all, const Accept& accept,
               std::vector<RawHit>& out) const;
  /// Sphere swept from..to; shapes the sphere overlaps at `from` are not reported.
  void sphereCast(const Vec3& from, const Vec3& to, float radius, std::uint32_t layerMask, bool triggers,
                  const Accept& accept, std::vector<RawHit>& out) const;
  /// Owners of the shapes touching or inside the sphere (each once).
  void overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask, bool triggers, const Accept& accept,
                     std::vector<void*>& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::physics::detail
