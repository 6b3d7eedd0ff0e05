#include "engine/physics/BulletScene.h"
#include "engine/physics/LayerMatrix.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Heightfield.h"
#include "engine/physics/ShapeDesc.h"

namespace qm::physics::detail {
namespace {

btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 toQm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat toQm(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation.normalized()), toBt(p.position)); }
Pose toQm(const btTransform& t) { return {toQm(t.getOrigin()), toQm(t.getRotation()).normalized()}; }

// A point or a sphere closer than this to a convex shape counts as inside it (a ray that starts on the surface of
// its caster's own collider must not report it).
constexpr btScalar kInsideTolerance = 1e-4f;
constexpr float kHullMargin = 0.01f;  // m; hulls grow by their margin, so keep it small

}  // namespace

struct BulletScene::Shape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::vector<float> heights;
  btTransform inner = btTransform::getIdentity();  // the Bullet shape's pose in the collider's frame
  ShapeInfo info;
  const Impl* scene = nullptr;
  bool convex = true;
};

struct BulletScene::Object {
  ObjectKind kind = ObjectKind::Static;
  std::uint64_t bodyKey = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* body = nullptr;
  std::vector<Shape*> children;
  std::uint32_t layerBits = 0;    // layers of the children
  std::uint32_t collideBits = 0;  // layers any child collides with
  bool inWorld = false;
  bool hasTarget = false;  // a kinematic move to finish after the step (the object is in Impl::targeted)
  btTransform target;
  std::uint64_t serial = 0;  // creation order
  std::vector<Constraint*> constraints;
};

struct BulletScene::Constraint {
  std::unique_ptr<btTypedConstraint> constraint;
  Object* a = nullptr;
  Object* b = nullptr;
  bool hinge = false;
};

namespace {

using Shape = BulletScene::Shape;
using Object = BulletScene::Object;

const Object* objectOf(const btCollisionObject* co) {
  return co ? static_cast<const Object*>(co->getUserPointer()) : nullptr;
}

// The child of a compound a contact or hit refers to. Objects with several children hold convex shapes only, so
// Bullet's index is the child index there; a single child may be a mesh, whose index is a triangle's.
int childIndex(const Object* o, int index) {
  if (!o || o->children.empty()) return -1;
  if (o->children.size() == 1) return 0;
  return index >= 0 && index < static_cast<int>(o->children.size()) ? index : -1;
}

const Shape* childShape(const Object* o, int index) {
  const int i = childIndex(o, index);
  return i < 0 ? nullptr : o->children[static_cast<std::size_t>(i)];
}

btTransform childWorld(const Object* o, int index) {
  return o->object->getWorldTransform() * o->compound->getChildTransform(index);
}

// The child shape behind a collision wrapper: the first wrapper up the chain whose shape is one of ours (below it
// may sit a triangle of a mesh, above it the compound).
const Shape* shapeOf(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (const void* p = w->getCollisionShape()->getUserPointer()) return static_cast<const Shape*>(p);
  return nullptr;
}

// Whether a sphere of `radius` at p (a point for 0) overlaps a convex shape placed at t.
bool convexOverlaps(const Shape* s, const btTransform& t, const btVector3& p, btScalar radius) {
  if (!s->convex) return false;
  const auto* cs = static_cast<const btConvexShape*>(s->shape.get());
  btGjkEpaSolver2::sResults r;
  const btScalar d = btGjkEpaSolver2::SignedDistance(p, radius + cs->getMargin(), cs, t, r);
  return d < kInsideTolerance;
}

}  // namespace

// Decides which pairs of objects are worth a narrow phase: never two parts of one body, never two things without a
// body, never layers that cannot meet.
struct OverlapFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Object* a = objectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Object* b = objectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    if (a->bodyKey != 0 && a->bodyKey == b->bodyKey) return false;
    if (a->bodyKey == 0 && b->bodyKey == 0) return false;
    return (a->layerBits & b->collideBits) != 0;
  }
};

// The same rules each step, with what can change meanwhile (kinematic switches, joints).
class Dispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const Object* oa = objectOf(a);
    const Object* ob = objectOf(b);
    if (!oa || !ob) return btCollisionDispatcher::needsCollision(a, b);
    if (oa->bodyKey != 0 && oa->bodyKey == ob->bodyKey) return false;
    if (oa->kind == ObjectKind::Trigger || ob->kind == ObjectKind::Trigger) return oa->bodyKey != 0 || ob->bodyKey != 0;
    if (oa->kind != ObjectKind::Dynamic && ob->kind != ObjectKind::Dynamic) return false;
    return a->checkCollideWith(b) && b->checkCollideWith(a);
  }
};

struct BulletScene::Impl {
  explicit Impl(const Vec3& gravity) {
    masks.fill(0xFFFFFFFFu);
    world.setGravity(toBt(gravity));
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.getSolverInfo().m_numIterations = 20;  // hanging chains need more than the default 10
    placeholder.setUserPointer(nullptr);
  }

  void addToWorld(Object* o) {
    if (o->inWorld) return;
    if (o->body) {
      world.addRigidBody(o->body, 1, -1);
    } else {
      world.addCollisionObject(o->object.get(), 1, -1);
      // Static and trigger objects are moved only by setPose, which updates their bounds; the broad phase skips
      // them otherwise.
      o->object->forceActivationState(ISLAND_SLEEPING);
    }
    o->inWorld = true;
  }

  void removeFromWorld(Object* o) {
    if (!o->inWorld) return;
    if (o->body) {
      world.removeRigidBody(o->body);
    } else {
      world.removeCollisionObject(o->object.get());
    }
    o->inWorld = false;
  }

  void computeBits(Object* o) const {
    o->layerBits = 0;
    o->collideBits = 0;
    for (const Shape* s : o->children) {
      const int l = s->info.layer;
      if (l < 0 || l > 31) continue;
      o->layerBits |= 1u << l;
      o->collideBits |= masks[static_cast<std::size_t>(l)];
    }
  }

  std::array<std::uint32_t, 32> masks{};
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  OverlapFilter filter;
  btEmptyShape placeholder;  // the child of an object without colliders (a body with no shape still moves)
  std::vector<std::unique_ptr<Object>> objects;
  std::vector<Object*> targeted;  // kinematic moves set since the last step
  std::uint64_t nextSerial = 1;
  std::vector<std::unique_ptr<Shape>> shapes;
  std::vector<std::unique_ptr<Constraint>> constraints;
};

namespace {

// Applies the layer matrix to each pair of children of two compounds.
bool childPairCollides(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* sa = static_cast<const Shape*>(a->getUserPointer());
  const auto* sb = static_cast<const Shape*>(b->getUserPointer());
  if (!sa || !sb || !sa->scene) return false;
  return layersCollide(sa->scene->masks, sa->info.layer, sb->info.layer);
}

bool isTerrainTriangle(const btCollisionObjectWrapper* w) {
  return w->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE && w->m_parent &&
         w->m_parent->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

// The terrain is solid ground, but Bullet meets it one triangle at a time, each a thin sheet: a shape found more
// than halfway through a triangle (a thin box landing fast, a thin plate settling on it), or just under it,
// gets a normal pointing down and is pushed out of the bottom, where the next contacts hold it under the ground.
// Such a contact is turned round: along the triangle's upward normal, as deep as the shape's lowest point lies
// below the triangle's plane.
void pushOutOfTerrain(btManifoldPoint& cp, const btCollisionObjectWrapper* triangle,
                      const btCollisionObjectWrapper* other, bool terrainIsA) {
  if (!other->getCollisionShape()->isConvex()) return;
  const auto* tri = static_cast<const btTriangleShape*>(triangle->getCollisionShape());
  const btTransform& t = triangle->getWorldTransform();
  const btVector3 v0 = t * tri->m_vertices1[0];
  btVector3 up = (t * tri->m_vertices1[1] - v0).cross(t * tri->m_vertices1[2] - v0);
  if (up.length2() < 1e-12f) return;
  up.normalize();
  if (up.y() < 0.0f) up = -up;
  // m_normalWorldOnB points from B towards A.
  const btVector3 outOfGround = terrainIsA ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
  if (outOfGround.dot(up) >= 0.0f) return;

  const auto* convex = static_cast<const btConvexShape*>(other->getCollisionShape());
  const btTransform& ct = other->getWorldTransform();
  const btVector3 lowest = ct * convex->localGetSupportingVertex(ct.getBasis().transpose() * -up);
  const btScalar depth = (lowest - v0).dot(up);
  const btVector3 onGround = lowest - up * depth;
  const btVector3& pointA = terrainIsA ? onGround : lowest;
  const btVector3& pointB = terrainIsA ? lowest : onGround;
  cp.m_normalWorldOnB = terrainIsA ? -up : up;
  cp.m_distance1 = depth;
  cp.m_positionWorldOnA = pointA;
  cp.m_positionWorldOnB = pointB;
  const btCollisionObjectWrapper* a = terrainIsA ? triangle : other;
  const btCollisionObjectWrapper* b = terrainIsA ? other : triangle;
  cp.m_localPointA = a->getCollisionObject()->getWorldTransform().invXform(pointA);
  cp.m_localPointB = b->getCollisionObject()->getWorldTransform().invXform(pointB);
}

// Each collider has its own friction and bounce; a contact takes the average of the two sides. Bullet passes the
// wrappers in the manifold's order: w0 is point A's side.
bool contactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
  const Shape* s0 = shapeOf(w0);
  const Shape* s1 = shapeOf(w1);
  if (s0 && s1) {
    cp.m_combinedFriction = 0.5f * (s0->info.friction + s1->info.friction);
    cp.m_combinedRestitution = 0.5f * (s0->info.bounciness + s1->info.bounciness);
  }
  if (isTerrainTriangle(w0))
    pushOutOfTerrain(cp, w0, w1, true);
  else if (isTerrainTriangle(w1))
    pushOutOfTerrain(cp, w1, w0, false);
  return false;
}

// The velocity that carries a kinematic body from `from` to `to` in dt. The turn is taken from the vector part of the
// rotation between them: Bullet's own reading goes through acos of the scalar part, which in single precision rounds
// turns slower than a few degrees per second to nothing, and a slowly turning deck would not carry what stands on it.
void moveVelocity(const btTransform& from, const btTransform& to, btScalar dt, btVector3& linear, btVector3& angular) {
  linear = (to.getOrigin() - from.getOrigin()) / dt;
  btQuaternion d = to.getRotation() * from.getRotation().inverse();
  if (d.w() < 0) d = -d;
  const btVector3 axis(d.x(), d.y(), d.z());
  const btScalar s = axis.length();
  angular = s > btScalar(0) ? axis * (btScalar(2) * btAtan2(s, d.w()) / (s * dt)) : btVector3(0, 0, 0);
}

// Before each step, a kinematic body moving to its target gets the velocity of that move, computed as above, in place
// of the one Bullet took from the interpolation pose.
void kinematicVelocities(btDynamicsWorld* world, btScalar dt) {
  auto* moved = static_cast<std::vector<Object*>*>(world->getWorldUserInfo());
  if (!moved || !(dt > 0)) return;
  for (Object* o : *moved) {
    if (!o->hasTarget || !o->body || o->kind != ObjectKind::Kinematic) continue;
    btVector3 linear;
    btVector3 angular;
    moveVelocity(o->object->getWorldTransform(), o->target, dt, linear, angular);
    o->body->setLinearVelocity(linear);
    o->body->setAngularVelocity(angular);
  }
}

void installCallbacks() {
  static const bool installed = [] {
    gCompoundCompoundChildShapePairCallback = &childPairCollides;
    gContactAddedCallback = &contactAdded;
    return true;
  }();
  (void)installed;
}

}  // namespace

BulletScene::BulletScene(const Vec3& gravity) : impl_(std::make_unique<Impl>(gravity)) {
  installCallbacks();
  impl_->world.setInternalTickCallback(&kinematicVelocities, &impl_->targeted, true);
}

BulletScene::~BulletScene() {
  while (!impl_->constraints.empty()) destroyConstraint(impl_->constraints.back().get());
  while (!impl_->objects.empty()) destroyObject(impl_->objects.back().get());
  impl_->shapes.clear();
}

void BulletScene::setGravity(const Vec3& g) { impl_->world.setGravity(toBt(g)); }

void BulletScene::setCollisionMasks(const std::array<std::uint32_t, 32>& masks) {
  if (masks == impl_->masks) return;
  impl_->masks = masks;
  for (auto& o : impl_->objects) refreshFilter(o.get());
}

// ---------------------------------------------------------------------------------------------------------------
// Shapes

BulletScene::Shape* BulletScene::createShape(const ShapeDesc& desc, std::string& error) {
  auto s = std::make_unique<Shape>();
  s->scene = impl_.get();
  switch (desc.kind) {
    case ShapeDesc::Kind::Box:
      if (!(desc.halfExtents.x > 0.0f && desc.halfExtents.y > 0.0f && desc.halfExtents.z > 0.0f)) {
        error = "a box needs a positive size on every axis";
        return nullptr;
      }
      s->shape = std::make_unique<btBoxShape>(toBt(desc.halfExtents));
      break;
    case ShapeDesc::Kind::Sphere:
      if (!(desc.radius > 0.0f)) {
        error = "a sphere needs a positive radius";
        return nullptr;
      }
      s->shape = std::make_unique<btSphereShape>(desc.radius);
      break;
    case ShapeDesc::Kind::Capsule: {
      if (!(desc.radius > 0.0f) || desc.height < 0.0f) {
        error = "a capsule needs a positive radius";
        return nullptr;
      }
      if (desc.axis == 0) {
        s->shape = std::make_unique<btCapsuleShapeX>(desc.radius, desc.height);
      } else if (desc.axis == 2) {
        s->shape = std::make_unique<btCapsuleShapeZ>(desc.radius, desc.height);
      } else {
        s->shape = std::make_unique<btCapsuleShape>(desc.radius, desc.height);
      }
      break;
    }
    case ShapeDesc::Kind::ConvexHull: {
      if (desc.points.size() < 3) {
        error = "a convex mesh needs at least three vertices";
        return nullptr;
      }
      auto hull = std::make_unique<btConvexHullShape>();
      for (const Vec3& p : desc.points) hull->addPoint(toBt(p), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      hull->setMargin(kHullMargin);
      s->shape = std::move(hull);
      break;
    }
    case ShapeDesc::Kind::TriangleMesh: {
      const std::size_t n = desc.points.size();
      if (desc.indices.empty() || desc.indices.size() % 3 != 0) {
        error = "a mesh needs triangles (three indices each)";
        return nullptr;
      }
      for (std::uint32_t i : desc.indices)
        if (i >= n) {
          error = "a mesh triangle refers to vertex " + std::to_string(i) + " of " + std::to_string(n);
          return nullptr;
        }
      for (const Vec3& p : desc.points) {
        s->vertices.push_back(p.x);
        s->vertices.push_back(p.y);
        s->vertices.push_back(p.z);
      }
      s->indices.assign(desc.indices.begin(), desc.indices.end());
      s->mesh = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(s->indices.size() / 3), s->indices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(n), s->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
      s->convex = false;
      break;
    }
    case ShapeDesc::Kind::Heightfield: {
      const Heightfield* hf = desc.heightfield.get();
      if (!hf || hf->empty()) {
        error = "the terrain has no heightfield";
        return nullptr;
      }
      s->heights.resize(hf->samples().size());
      for (int iz = 0; iz < hf->samplesZ(); ++iz)
        for (int ix = 0; ix < hf->samplesX(); ++ix)
          s->heights[static_cast<std::size_t>(iz * hf->samplesX() + ix)] = hf->heightAt(ix, iz);
      const float lo = hf->minHeight();
      const float hi = std::max(hf->maxHeight(), lo + 0.01f);  // a flat field still needs a thickness
      auto shape = std::make_unique<btHeightfieldTerrainShape>(hf->samplesX(), hf->samplesZ(), s->heights.data(), lo,
                                                               hi, 1, false);
      shape->setLocalScaling(btVector3(hf->spacingX(), 1.0f, hf->spacingZ()));
      shape->buildAccelerator();
      // Bullet centres the field on its bounds; the collider's frame has the min corner at height 0 as origin.
      s->inner.setOrigin(btVector3(0.5f * hf->sizeX(), 0.5f * (lo + hi), 0.5f * hf->sizeZ()));
      s->shape = std::move(shape);
      s->convex = false;
      break;
    }
  }
  s->inner = toBt(desc.offset) * s->inner;
  s->shape->setUserPointer(s.get());
  impl_->shapes.push_back(std::move(s));
  return impl_->shapes.back().get();
}

void BulletScene::destroyShape(Shape* shape) {
  std::erase_if(impl_->shapes, [&](const std::unique_ptr<Shape>& s) { return s.get() == shape; });
}

void BulletScene::setShapeInfo(Shape* shape, const ShapeInfo& info) { shape->info = info; }

const ShapeInfo& BulletScene::shapeInfo(const Shape* shape) const { return shape->info; }

// ---------------------------------------------------------------------------------------------------------------
// Objects

BulletScene::Object* BulletScene::createObject(ObjectKind kind, std::uint64_t bodyKey) {
  auto o = std::make_unique<Object>();
  o->kind = kind;
  o->bodyKey = bodyKey;
  o->serial = impl_->nextSerial++;
  o->compound = std::make_unique<btCompoundShape>(true, 1);
  o->compound->addChildShape(btTransform::getIdentity(), &impl_->placeholder);
  if (kind == ObjectKind::Dynamic || kind == ObjectKind::Kinematic) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, o->compound.get(), btVector3(1, 1, 1));
    auto body = std::make_unique<btRigidBody>(info);
    body->setDamping(0.0f, 0.0f);  // drag is applied by the physics world after each step
    body->setSleepingThresholds(0.0f, 0.0f);
    body->forceActivationState(DISABLE_DEACTIVATION);
    body->setFlags(0);  // no gyroscopic term: bodies keep the spin they are given
    o->body = body.get();
    o->object = std::move(body);
  } else {
    o->object = std::make_unique<btCollisionObject>();
    o->object->setCollisionShape(o->compound.get());
    o->object->setCollisionFlags(kind == ObjectKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                            : btCollisionObject::CF_KINEMATIC_OBJECT |
                                                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  o->object->setCollisionFlags(o->object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  o->object->setUserPointer(o.get());
  if (o->body) {
    BodyDynamics d;
    o->kind = kind;
    impl_->objects.push_back(std::move(o));
    Object* raw = impl_->objects.back().get();
    setDynamics(raw, kind, d);
    return raw;
  }
  impl_->objects.push_back(std::move(o));
  Object* raw = impl_->objects.back().get();
  impl_->addToWorld(raw);
  return raw;
}

void BulletScene::destroyObject(Object* object) {
  if (!object) return;
  while (!object->constraints.empty()) destroyConstraint(object->constraints.back());
  impl_->removeFromWorld(object);
  std::erase(impl_->targeted, object);
  std::erase_if(impl_->objects, [&](const std::unique_ptr<Object>& o) { return o.get() == object; });
}

void BulletScene::setChildren(Object* object, const std::vector<Child>& children) {
  impl_->removeFromWorld(object);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(std::max<std::size_t>(1, children.size())));
  object->children.clear();
  for (const Child& c : children) {
    compound->addChildShape(toBt(c.pose) * c.shape->inner, c.shape->shape.get());
    object->children.push_back(c.shape);
  }
  if (children.empty()) compound->addChildShape(btTransform::getIdentity(), &impl_->placeholder);
  object->object->setCollisionShape(compound.get());
  object->compound = std::move(compound);
  impl_->computeBits(object);
  impl_->addToWorld(object);
}

void BulletScene::setChildPose(Object* object, int index, const Pose& pose) {
  if (index < 0 || index >= static_cast<int>(object->children.size())) return;
  object->compound->updateChildTransform(index, toBt(pose) * object->children[static_cast<std::size_t>(index)]->inner,
                                         true);
  if (object->inWorld) impl_->world.updateSingleAabb(object->object.get());
}

void BulletScene::refreshFilter(Object* object) {
  impl_->computeBits(object);
  if (object->inWorld) impl_->world.refreshBroadphaseProxy(object->object.get());
}

void BulletScene::setDynamics(Object* object, ObjectKind kind, const BodyDynamics& d) {
  btRigidBody* rb = object->body;
  if (!rb) return;
  // Changed in place: taking the body out of the world would drop its contacts and their warm start.
  object->kind = kind;
  const bool kinematic = kind == ObjectKind::Kinematic;
  if (kinematic) {
    rb->setMassProps(0.0f, btVector3(0, 0, 0));
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb->setMassProps(std::max(d.mass, 1e-6f), toBt(Vec3::max(d.inertia, Vec3::one() * 1e-9f)));
  }
  // setMassProps marks a zero mass static; a kinematic body is not.
  int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);
  rb->setLinearFactor(toBt(d.linearFactor));
  rb->setAngularFactor(toBt(d.angularFactor));
  if (d.useGravity && !kinematic) {
    rb->setFlags(0);
    rb->setGravity(impl_->world.getGravity());
  } else {
    rb->setFlags(BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  rb->updateInertiaTensor();
  rb->forceActivationState(DISABLE_DEACTIVATION);
  impl_->addToWorld(object);
}

Pose BulletScene::pose(const Object* object) const { return toQm(object->object->getWorldTransform()); }

void BulletScene::setPose(Object* object, const Pose& pose) {
  object->hasTarget = false;
  const btTransform t = toBt(pose);
  object->object->setWorldTransform(t);
  object->object->setInterpolationWorldTransform(t);  // a kinematic body teleported this way gets no velocity
  if (object->body) object->body->updateInertiaTensor();
  if (object->inWorld) impl_->world.updateSingleAabb(object->object.get());
}

void BulletScene::setKinematicTarget(Object* object, const Pose& pose) {
  // The body stays where it is during the step and moves with the velocity of the move; it is put on the target
  // after the step. (Bullet would put it on the target first, which leaves everything it carries or holds one step
  // ahead of it.) Bullet derives a kinematic body's velocity from its interpolation pose, so that pose is set one
  // move behind the current one.
  const btTransform& now = object->object->getWorldTransform();
  const btTransform target = toBt(pose);
  btTransform behind;
  behind.setOrigin(now.getOrigin() * 2.0f - target.getOrigin());
  behind.setRotation((now.getRotation() * target.getRotation().inverse() * now.getRotation()).normalized());
  object->object->setInterpolationWorldTransform(behind);
  object->target = target;
  if (!object->hasTarget) impl_->targeted.push_back(object);
  object->hasTarget = true;
}

Vec3 BulletScene::linearVelocity(const Object* object) const {
  return object->body ? toQm(object->body->getLinearVelocity()) : Vec3{};
}

Vec3 BulletScene::angularVelocity(const Object* object) const {
  return object->body ? toQm(object->body->getAngularVelocity()) : Vec3{};
}

void BulletScene::comingVelocity(const Object* object, float dt, Vec3& v, Vec3& w) const {
  if (!object->hasTarget || !(dt > 0.0f)) {
    v = linearVelocity(object);
    w = angularVelocity(object);
    return;
  }
  btVector3 linear;
  btVector3 angular;
  moveVelocity(object->object->getWorldTransform(), object->target, dt, linear, angular);
  v = toQm(linear);
  w = toQm(angular);
}

void BulletScene::setLinearVelocity(Object* object, const Vec3& v) {
  if (object->body && object->kind == ObjectKind::Dynamic) object->body->setLinearVelocity(toBt(v));
}

void BulletScene::setAngularVelocity(Object* object, const Vec3& w) {
  if (object->body && object->kind == ObjectKind::Dynamic) object->body->setAngularVelocity(toBt(w));
}

// ---------------------------------------------------------------------------------------------------------------
// Constraints

BulletScene::Constraint* BulletScene::createHinge(Object* a, Object* b, const Pose& frameA, const Pose& frameB,
                                                  bool useLimits, float lowRadians, float highRadians,
                                                  bool collideConnected) {
  if (!a || !a->body || (b && !b->body)) return nullptr;
  btRigidBody& rb = b ? *b->body : btTypedConstraint::getFixedBody();
  auto hinge = std::make_unique<btHingeConstraint>(*a->body, rb, toBt(frameA), toBt(frameB), false);
  if (useLimits) {
    // Bullet scales the limit's error correction by the bias factor on top of the solver's ERP; the default 0.3
    // lets a loaded chain sag well past its limits.
    hinge->setLimit(lowRadians, highRadians, 0.9f, 1.0f, 0.0f);
    hinge->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f);
  } else {
    hinge->setLimit(1.0f, -1.0f);  // a lower limit above the upper one frees the hinge
  }
  auto c = std::make_unique<Constraint>();
  c->constraint = std::move(hinge);
  c->a = a;
  c->b = b;
  c->hinge = true;
  impl_->world.addConstraint(c->constraint.get(), b && !collideConnected);
  a->constraints.push_back(c.get());
  if (b) b->constraints.push_back(c.get());
  impl_->constraints.push_back(std::move(c));
  return impl_->constraints.back().get();
}

BulletScene::Constraint* BulletScene::createFixed(Object* a, Object* b, const Pose& frameA, const Pose& frameB,
                                                  bool collideConnected) {
  if (!a || !a->body || (b && !b->body)) return nullptr;
  btRigidBody& rb = b ? *b->body : btTypedConstraint::getFixedBody();
  auto c = std::make_unique<Constraint>();
  c->constraint = std::make_unique<btFixedConstraint>(*a->body, rb, toBt(frameA), toBt(frameB));
  c->a = a;
  c->b = b;
  impl_->world.addConstraint(c->constraint.get(), b && !collideConnected);
  a->constraints.push_back(c.get());
  if (b) b->constraints.push_back(c.get());
  impl_->constraints.push_back(std::move(c));
  return impl_->constraints.back().get();
}

void BulletScene::destroyConstraint(Constraint* constraint) {
  if (!constraint) return;
  impl_->world.removeConstraint(constraint->constraint.get());
  std::erase(constraint->a->constraints, constraint);
  if (constraint->b) std::erase(constraint->b->constraints, constraint);
  std::erase_if(impl_->constraints, [&](const std::unique_ptr<Constraint>& c) { return c.get() == constraint; });
}

float BulletScene::hingeAngle(const Constraint* constraint) const {
  if (!constraint || !constraint->hinge) return 0.0f;
  return static_cast<btHingeConstraint*>(constraint->constraint.get())->getHingeAngle();
}

// ---------------------------------------------------------------------------------------------------------------
// Simulation

void BulletScene::step(float dt) {
  impl_->world.stepSimulation(dt, 0, dt);
  if (impl_->targeted.empty()) return;
  std::vector<Object*> moved;
  moved.swap(impl_->targeted);
  std::sort(moved.begin(), moved.end(), [](const Object* a, const Object* b) { return a->serial < b->serial; });
  for (Object* o : moved) {
    if (!o->hasTarget) continue;  // teleported since
    o->hasTarget = false;
    o->object->setWorldTransform(o->target);
    o->object->setInterpolationWorldTransform(o->target);
    if (o->inWorld) impl_->world.updateSingleAabb(o->object.get());
  }
}

void BulletScene::collectContacts(std::vector<RawContact>& out) const {
  btDispatcher& d = impl_->dispatcher;
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const Object* a = objectOf(m->getBody0());
    const Object* b = objectOf(m->getBody1());
    if (!a || !b) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      const Shape* sa = childShape(a, p.m_index0);
      const Shape* sb = childShape(b, p.m_index1);
      if (!sa || !sb || !sa->info.owner || !sb->info.owner) continue;
      out.push_back({sa->info.owner, sb->info.owner, toQm(p.m_positionWorldOnA), toQm(p.m_positionWorldOnB),
                     toQm(p.m_normalWorldOnB), p.getDistance()});
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

namespace {

// Whether a query looks at the object at all: one of its layers is asked for, and it is not a trigger the query
// passes over. Triggers are told apart here, before Bullet tests any shape: the lanes' waypoint spheres lie along
// every road, and each ray a car casts at the road would otherwise be tested against those it crosses.
bool queried(const Object* o, std::uint32_t mask, bool triggers) {
  return o && (o->layerBits & mask) != 0 && (triggers || o->kind != ObjectKind::Trigger);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  std::uint32_t mask = 0;
  bool triggers = true;
  bool all = false;
  const BulletScene::Accept* accept = nullptr;
  btVector3 from, to;
  std::vector<RawHit>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return queried(objectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Object* o = objectOf(r.m_collisionObject);
    const int index = childIndex(o, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (index < 0) return m_closestHitFraction;
    const Shape* s = o->children[static_cast<std::size_t>(index)];
    if (!s->info.owner || !(*accept)(s->info.owner)) return m_closestHitFraction;
    if (convexOverlaps(s, childWorld(o, index), from, 0.0f)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    out->push_back({s->info.owner, r.m_hitFraction, toQm(from.lerp(to, r.m_hitFraction)), toQm(n.normalized())});
    m_collisionObject = r.m_collisionObject;
    if (!all) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  std::uint32_t mask = 0;
  bool triggers = true;
  const BulletScene::Accept* accept = nullptr;
  btVector3 from;
  btScalar radius = 0;
  std::vector<RawHit>* out = nullptr;
  std::vector<const Object*> concaveAtStart;  // meshes the sphere overlaps where it starts

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return queried(objectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const Object* o = objectOf(r.m_hitCollisionObject);
    const int index = childIndex(o, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (index < 0) return m_closestHitFraction;
    const Shape* s = o->children[static_cast<std::size_t>(index)];
    if (!s->info.owner || !(*accept)(s->info.owner)) return m_closestHitFraction;
    if (s->convex ? convexOverlaps(s, childWorld(o, index), from, radius)
                  : std::find(concaveAtStart.begin(), concaveAtStart.end(), o) != concaveAtStart.end())
      return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    out->push_back({s->info.owner, r.m_hitFraction, toQm(r.m_hitPointLocal), toQm(n.normalized())});
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  std::uint32_t mask = 0;
  bool triggers = true;
  const btCollisionObject* probe = nullptr;
  const BulletScene::Accept* accept = nullptr;
  std::vector<void*>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return co != probe && queried(objectOf(co), mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0.0f) return 0;
    const Shape* s = shapeOf(w0->getCollisionObject() == probe ? w1 : w0);
    if (!s || !s->info.owner || !(*accept)(s->info.owner)) return 0;
    if (std::find(out->begin(), out->end(), s->info.owner) == out->end()) out->push_back(s->info.owner);
    return 0;
  }
};

// The mesh and heightfield objects (single concave children) a sphere overlaps; the broad phase picks the few whose
// bounds meet the sphere's.
struct ConcaveTouchCallback : btCollisionWorld::ContactResultCallback {
  std::uint32_t mask = 0;
  const btCollisionObject* probe = nullptr;
  std::vector<const Object*>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Object* o = objectOf(co);
    return co != probe && o && (o->layerBits & mask) != 0 && o->children.size() == 1 && !o->children[0]->convex;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() >= 0.0f) return 0;
    const Object* o = objectOf(w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject());
    if (o && std::find(out->begin(), out->end(), o) == out->end()) out->push_back(o);
    return 0;
  }
};

}  // namespace

void BulletScene::raycast(const Vec3& from, const Vec3& to, std::uint32_t layerMask, bool triggers, bool all,
                          const Accept& accept, std::vector<RawHit>& out) const {
  RayCallback cb;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.all = all;
  cb.accept = &accept;
  cb.from = toBt(from);
  cb.to = toBt(to);
  cb.out = &out;
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  impl_->world.rayTest(cb.from, cb.to, cb);
}

void BulletScene::sphereCast(const Vec3& from, const Vec3& to, float radius, std::uint32_t layerMask, bool triggers,
                             const Accept& accept, std::vector<RawHit>& out) const {
  if (!(radius > 0.0f)) return;
  btSphereShape sphere(radius);
  SweepCallback cb;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.accept = &accept;
  cb.from = toBt(from);
  cb.radius = radius;
  cb.out = &out;
  // Concave objects cannot be asked "is this point inside"; test the start sphere against them once.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), cb.from));
  ConcaveTouchCallback touch;
  touch.mask = layerMask;
  touch.probe = &probe;
  touch.out = &cb.concaveAtStart;
  impl_->world.contactTest(&probe, touch);
  impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), cb.from),
                               btTransform(btQuaternion::getIdentity(), toBt(to)), cb, 0.0f);
}

void BulletScene::overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask, bool triggers,
                                const Accept& accept, std::vector<void*>& out) const {
  if (!(radius >= 0.0f)) return;
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCallback cb;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.probe = &probe;
  cb.accept = &accept;
  cb.out = &out;
  impl_->world.contactTest(&probe, cb);
}

}  // namespace qm::physics::detail
