/*
 * Mirrors the game's bodies, colliders and joints into a Bullet scene and carries the simulated
 * motion back to their transforms. Records kept in id order link a component to its scene object,
 * and watchers on game objects put changed records in the dirty and touched lists. A sync drains
 * those lists, with colliders first, bodies next and joints last, because each stage relies on
 * what the one before it built. A step runs a full sync, applies forces, wheels and springs,
 * advances the scene, then writes poses back and updates contact pairs. Component calls between
 * steps use a lighter sync that leaves built static colliders waiting.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MassProperties.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WorldImpl.h"

#ifndef QM_DEFAULT_ASSETS
// Fallback asset root, taken when the world is constructed with an empty path; a build can define
// its own value beforehand.
#define QM_DEFAULT_ASSETS "assets"
#endif

namespace qm {
namespace physics::detail {
namespace {

// Keeps the vector sorted by id, which eraseRec's binary search depends on. With ids 3, 7 and 9
// present, a record with id 5 goes in front of 7. Growing the vector moves the owning pointers but
// not the records, so raw record pointers held elsewhere stay valid.
template <class Rec>
void insertById(std::vector<std::unique_ptr<Rec>>& v, std::unique_ptr<Rec> r) {
  const auto it = std::lower_bound(v.begin(), v.end(), r->id,
                                   [](const std::unique_ptr<Rec>& e, std::uint64_t id) { return e->id < id; });
  v.insert(it, std::move(r));
}

template <class Rec>
void eraseRec(std::vector<std::unique_ptr<Rec>>& v, const Rec* r) {
  // The id finds the slot and the pointer comparison confirms it, so a record that is not in the
  // vector is left alone. Erasing destroys the record, and r dangles afterwards.
  const auto it = std::lower_bound(v.begin(), v.end(), r->id,
                                   [](const std::unique_ptr<Rec>& e, std::uint64_t id) { return e->id < id; });
  if (it != v.end() && it->get() == r) v.erase(it);
}

bool byId(const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; }

Vec3 absolute(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A zero divisor leaves its component undivided instead of giving infinity: (2, 3, 4) by (2, 0, 1)
// gives (1, 3, 4). An object flattened to zero scale on one axis therefore still gets a finite
// centre of mass.
Vec3 safeDivide(const Vec3& v, const Vec3& s) {
  auto d = [](float a, float b) { return b != 0.0f ? a / b : a; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

// Child poses change only when game code moves a child collider; float noise from the body's own motion must not
// count as a move.
bool samePose(const Pose& a, const Pose& b) {
  // The squared length 1e-10 stands for a distance of 1e-5. The absolute value of the dot product
  // makes q and -q, which are the same rotation, compare equal.
  return (a.position - b.position).sqrLength() < 1e-10f && std::fabs(Quat::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

// Gives a per-axis multiplier, 0 for a frozen axis and 1 for a free one. With only FreezePositionY
// set it is (1, 0, 1), so a velocity of (2, 3, 4) becomes (2, 0, 4).
Vec3 linearFactor(BodyConstraints c) {
  return {hasAll(c, BodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          hasAll(c, BodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          hasAll(c, BodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vec3 angularFactor(BodyConstraints c) {
  return {hasAll(c, BodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          hasAll(c, BodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          hasAll(c, BodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

std::string nameOf(const Component& c) { return "'" + c.gameObject().name() + "' (" + c.typeName() + ")"; }

// Counts the ancestors, so a root has depth 0 and its child depth 1. A parent's number is thus
// always smaller than its child's, which is what writeBack sorts by.
int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order listed here, so
// gravity has to be declared before scene, which is built from it.
WorldImpl::WorldImpl(World& w, std::string root)
    : world(w),
      assetsRoot(root.empty() ? std::string(QM_DEFAULT_ASSETS) : std::move(root)),
      gravity(ProjectSettings::current().gravity),
      scene(gravity) {
  syncMasks();
}

WorldImpl::~WorldImpl() {
  // Components and objects that outlive the physics world must not point into it.
  for (auto& entry : watches) entry.second->object->removeWatcher(entry.second.get());
  for (auto& j : joints) j->joint->rec_ = nullptr;
  for (auto& c : colliders) c->collider->rec_ = nullptr;
  for (auto& b : bodies) b->body->rec_ = nullptr;
  for (WheelCollider* w : wheels) w->registered_ = false;
}

// Compares the project's 32 layer masks with the last set handed to the scene, so the call made in
// each sync reaches the scene only after the settings have changed.
void WorldImpl::syncMasks() {
  std::array<std::uint32_t, 32> m{};
  const ProjectSettings& s = ProjectSettings::current();
  for (int i = 0; i < 32; ++i) m[static_cast<std::size_t>(i)] = s.collisionMask(i);
  if (m == masks) return;
  masks = m;
  scene.setCollisionMasks(masks);
}

// ---------------------------------------------------------------------------------------------------------------
// Registration

void WorldImpl::addBody(Body& b) {
  // A set rec_ means the component is already registered, so adding it twice does nothing. No
  // scene object is made here; touching the record leads the next sync to build it.
  if (b.rec_) return;
  auto r = std::make_unique<BodyRec>();
  r->owner = this;
  r->body = &b;
  r->id = b.instanceId();
  b.rec_ = r.get();
  b.previousPose_ = b.currentPose_ = objectPose(b);
  // The record lives on the heap, so this reference stays good after ownership moves into the
  // vector on the next line.
  BodyRec& rec = *r;
  insertById(bodies, std::move(r));
  watch(rec);
  touch(rec);
  rehomeBelow(b.transform());
}

void WorldImpl::removeBody(Body& b) {
  BodyRec* r = b.rec_;
  if (!r) return;
  // The scene holds the real velocities while the object exists. They are saved on the component
  // so that velocity() can still answer, and so that syncBody can restore them if the body is
  // added again.
  if (r->object) {
    b.velocity_ = scene.linearVelocity(r->object);
    b.angularVelocity_ = scene.angularVelocity(r->object);
  }
  // Constraints refer to the scene object, so they go before it is destroyed further down. The
  // joint records stay, marked dirty and without this body, and syncJoint rebuilds them if the
  // body returns.
  for (auto& j : joints)
    if (j->a == r || j->b == r) {
      if (j->constraint) scene.destroyConstraint(j->constraint);
      j->constraint = nullptr;
      j->dirty = true;
      if (j->a == r) j->a = nullptr;
      if (j->b == r) j->b = nullptr;
    }
  // Its colliders become static (or join another body) at the next sync; their pairs end now.
  std::vector<ColliderRec*> carried = r->solids;
  // The list is a separate copy because unbuildCollider erases from both solids and riders while
  // the loop below is running.
  for (ColliderRec* c : riders)
    if (c->body == r) carried.push_back(c);
  std::sort(carried.begin(), carried.end(), byId);
  for (ColliderRec* c : carried) {
    dropPairsOf(c->id);
    unbuildCollider(*c);
  }
  rehomeBelow(b.transform());
  if (r->object) scene.destroyObject(r->object);
  unwatch(*r);
  // Detaching the solids above touches this record, so its pointer has to leave the touched list
  // before eraseRec frees it.
  if (r->touched) std::erase(touched, r);
  b.rec_ = nullptr;
  eraseRec(bodies, r);
  deliver();
}

void WorldImpl::addCollider(Collider& c) {
  if (c.rec_) return;
  auto r = std::make_unique<ColliderRec>();
  r->owner = this;
  r->collider = &c;
  r->id = c.instanceId();
  c.rec_ = r.get();
  watch(*r);
  // The collider is only queued here. Its body is looked up at the sync, so it does not matter
  // whether the body or the collider is registered first.
  queue(*r);
  insertById(colliders, std::move(r));
}

void WorldImpl::removeCollider(Collider& c) {
  ColliderRec* r = c.rec_;
  if (!r) return;
  // The raw pointers to the record must be gone before eraseRec frees it: unbuildCollider takes it
  // out of solids and riders, unwatch out of the watcher, and the erase below out of the dirty
  // queue.
  dropPairsOf(r->id);
  unbuildCollider(*r);
  unwatch(*r);
  if (r->queued) std::erase(dirty, r);
  c.rec_ = nullptr;
  eraseRec(colliders, r);
  deliver();
}

void WorldImpl::addJoint(Joint& j) {
  if (j.rec_) return;
  auto r = std::make_unique<JointRec>();
  r->owner = this;
  r->joint = &j;
  r->id = j.instanceId();
  j.rec_ = r.get();
  insertById(joints, std::move(r));
}

void WorldImpl::removeJoint(Joint& j) {
  JointRec* r = j.rec_;
  if (!r) return;
  if (r->constraint) scene.destroyConstraint(r->constraint);
  j.rec_ = nullptr;
  eraseRec(joints, r);
}

void WorldImpl::adoptExisting() {
  // Registers components that were active before the physics world existed. The type tests are
  // independent rather than an else chain, so a component matching more than one is registered
  // under each.
  for (GameObject* o : world.objects()) {
    if (!o || !o->isAlive()) continue;
    for (Component* c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* b = dynamic_cast<Body*>(c)) addBody(*b);
      if (auto* col = dynamic_cast<Collider*>(c)) addCollider(*col);
      if (auto* j = dynamic_cast<Joint*>(c)) addJoint(*j);
      if (auto* w = dynamic_cast<WheelCollider*>(c)) addWheel(*w);
    }
  }
}

BodyRec* WorldImpl::recOf(const Body* b) const { return b ? b->rec_ : nullptr; }

// ---------------------------------------------------------------------------------------------------------------
// What changed

void WatchRec::poseChanged(GameObject&) {
  // While the step writes body poses back, what rides on a body is put in place by the step itself.
  for (ColliderRec* c : colliders)
    if (!(owner->writingBack && c->body)) owner->queue(*c);
  // Poses written during writeBack come from the scene and need not be pushed to it again. A
  // collider without a body, such as a heightfield standing below one, is still queued above
  // because the step does not place it.
  if (!owner->writingBack)
    for (BodyRec* b : bodies) owner->touch(*b);
}

void WatchRec::layerChanged(GameObject&) {
  for (ColliderRec* c : colliders) owner->queue(*c);
}

void WorldImpl::queue(ColliderRec& c) {
  // A solid moved on its body is put in place by the body's sync.
  if (c.body) touch(*c.body);
  // The flag keeps a record in the dirty list at most once, and it stays set until syncCollider
  // takes the record up.
  if (c.queued) return;
  c.queued = true;
  dirty.push_back(&c);
}

void WorldImpl::touch(BodyRec& b) {
  if (b.touched) return;
  b.touched = true;
  touched.push_back(&b);
}

// One watcher serves all colliders and bodies of an object and is registered on first use. It is
// held by pointer, so the watch pointers in the records survive when the map grows.
WatchRec& WorldImpl::watchOf(GameObject& o) {
  std::unique_ptr<WatchRec>& w = watches[&o];
  if (!w) {
    w = std::make_unique<WatchRec>();
    w->owner = this;
    w->object = &o;
    o.addWatcher(w.get());
  }
  return *w;
}

void WorldImpl::forget(WatchRec& w) {
  // The watcher lives as long as either list has an entry. After the erase w no longer exists, so
  // a caller must not use it once this returns.
  if (!w.colliders.empty() || !w.bodies.empty()) return;
  w.object->removeWatcher(&w);
  watches.erase(w.object);
}

void WorldImpl::watch(ColliderRec& c) {
  WatchRec& w = watchOf(c.collider->gameObject());
  w.colliders.push_back(&c);
  c.watch = &w;
}

void WorldImpl::unwatch(ColliderRec& c) {
  WatchRec* w = c.watch;
  if (!w) return;
  c.watch = nullptr;
  std::erase(w->colliders, &c);
  forget(*w);
}

void WorldImpl::watch(BodyRec& b) {
  WatchRec& w = watchOf(b.body->gameObject());
  w.bodies.push_back(&b);
  b.watch = &w;
}

void WorldImpl::unwatch(BodyRec& b) {
  WatchRec* w = b.watch;
  if (!w) return;
  b.watch = nullptr;
  std::erase(w->bodies, &b);
  forget(*w);
}

void WorldImpl::rehomeBelow(Transform& t) {
  // A collider belongs to the nearest body on its object or above, so a body coming or going concerns only the
  // colliders at and below its object.
  if (const auto it = watches.find(&t.gameObject()); it != watches.end())
    for (ColliderRec* c : it->second->colliders) {
      // Besides forcing a new lookup of the home, the flag lets a sync between steps handle a
      // built static collider that it would otherwise put off.
      c->rehome = true;
      queue(*c);
    }
  // The walk continues below nested bodies as well. A collider there whose home still equals its
  // current body is not rebuilt on that account.
  for (Transform* child : t.children()) rehomeBelow(*child);
}

BodyRec* WorldImpl::homeOf(const Collider& c) const { return recOf(c.attachedBody()); }

// ---------------------------------------------------------------------------------------------------------------
// Colliders

void WorldImpl::detachSolid(ColliderRec& c) {
  // Needs c.body to be set. A trigger riding on the body is not among its solids, so for a trigger
  // this returns at the search below without disturbing the compound.
  BodyRec* b = c.body;
  const auto it = std::find(b->solids.begin(), b->solids.end(), &c);
  if (it == b->solids.end()) return;
  b->solids.erase(it);
  b->compoundDirty = true;
  touch(*b);
  // The compound must not keep a shape that is about to go; the body's mass is redone at the next sync.
  if (!b->object) return;
  // The remaining shapes keep their poses but are numbered afresh, since setChildPose addresses
  // them by index. If solids A, B and C had indices 0, 1 and 2, removing B leaves A at 0 and C at
  // 1.
  std::vector<BulletScene::Child> children;
  int index = 0;
  for (ColliderRec* s : b->solids)
    if (s->shape) {
      children.push_back({s->shape, s->childPose});
      s->childIndex = index++;
    }
  scene.setChildren(b->object, children);
}

void WorldImpl::unbuildCollider(ColliderRec& c) {
  // The order matters. Leaving riders needs both own and body still set, and the shape is
  // destroyed last because the collider's own object or the body's compound refers to it until
  // then.
  if (c.own && c.body) std::erase(riders, &c);
  if (c.own) scene.destroyObject(c.own);
  c.own = nullptr;
  if (c.body) detachSolid(c);
  c.body = nullptr;
  if (c.shape) scene.destroyShape(c.shape);
  c.shape = nullptr;
  c.childIndex = -1;
  c.built = false;
}

void WorldImpl::buildCollider(ColliderRec& c, BodyRec* home) {
  Collider& col = *c.collider;
  c.built = true;  // even when the geometry is unusable: it is retried only once something changes
  // These copies are what syncCollider compares against to choose between a rebuild, a move and
  // nothing. They are taken before the early returns, so unusable geometry is recorded as seen
  // too.
  c.trigger = col.isTrigger();
  c.layer = col.gameObject().layer();
  c.scale = absolute(col.transform().lossyScale());
  c.shapeRevision = col.shapeRevision();
  c.friction = col.friction();
  c.bounciness = col.bounciness();
  c.onBodyAsHull = false;
  c.poseSeen = col.transform().poseVersion();

  ShapeDesc desc;
  std::string error;
  if (!col.describeShape(desc, error)) {
    // Logs a failure once per shape revision. If revision 4 fails and the collider is rebuilt
    // after a change of scale, it stays silent; revision 5 is reported again if that fails as
    // well.
    if (c.failedRevision != c.shapeRevision) log::error("collider " + nameOf(col) + ": " + error);
    c.failedRevision = c.shapeRevision;
    return;
  }
  // A heightfield is never made part of a body's compound; it stands on its own object even when
  // there is a body above it.
  if (desc.kind == ShapeDesc::Kind::Heightfield) home = nullptr;
  if (home && !c.trigger && desc.kind == ShapeDesc::Kind::TriangleMesh) {
    desc.kind = ShapeDesc::Kind::ConvexHull;  // a body's compound holds convex pieces only
    c.onBodyAsHull = true;
  }
  c.shape = scene.createShape(desc, error);
  if (!c.shape) {
    if (c.failedRevision != c.shapeRevision) log::error("collider " + nameOf(col) + ": " + error);
    c.failedRevision = c.shapeRevision;
    return;
  }
  // The scene receives the address of this record, so the record has to outlive the shape.
  // unbuildCollider therefore destroys the shape before the record is erased.
  scene.setShapeInfo(c.shape, {&c, c.layer, c.friction, c.bounciness});
  c.body = home;
  // Triggers and colliders without a body get a scene object of their own, posed at the collider's
  // frame. A trigger on a body carries that body's id and joins riders, so writeBack moves it
  // along; the other colliders become pieces of the body's compound.
  if (c.trigger || !home) {
    c.own = scene.createObject(c.trigger ? ObjectKind::Trigger : ObjectKind::Static, home ? home->id : 0);
    scene.setChildren(c.own, {{c.shape, Pose{}}});
    scene.setPose(c.own, col.frame());
    if (home) riders.insert(std::lower_bound(riders.begin(), riders.end(), &c, byId), &c);
  } else {
    // Solids stay in id order, so child order does not depend on the order in which colliders were
    // built. Their child poses and indices are filled in by rebuildBody, which compoundDirty
    // requests.
    auto it = std::lower_bound(home->solids.begin(), home->solids.end(), c.id,
                               [](const ColliderRec* s, std::uint64_t id) { return s->id < id; });
    home->solids.insert(it, &c);
    home->compoundDirty = true;
    touch(*home);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Bodies

Pose WorldImpl::objectPose(const Body& b) const { return {b.transform().position(), b.transform().rotation()}; }

// A scene object sits at the centre of mass with its axes along the principal inertia, and
// comFrame is that frame relative to the game object. An unrotated object at (0, 1, 0) with
// comFrame at (0, 0.5, 0) is simulated at (0, 1.5, 0). Multiplying by the inverse of comFrame
// leads back.
Pose WorldImpl::simulationPose(const BodyRec& r) const { return objectPose(*r.body) * r.comFrame; }

void WorldImpl::rebuildBody(BodyRec& b) {
  Body& body = *b.body;
  const Pose pose = objectPose(body);
  const Vec3 scale = absolute(body.transform().lossyScale());

  std::vector<MassShape> pieces;
  for (ColliderRec* s : b.solids)
    if (s->shape) pieces.push_back(transformed(s->collider->massShape(), pose.inverse() * s->collider->frame()));
  const MassResult m = combine(pieces, body.mass_);
  // The pieces are measured with the object's scale already applied, while centerOfMass_ is stored
  // without it. At scale 2 a computed x of 3 is stored as 1.5, and building comFrame below
  // multiplies it back to 3.
  if (body.automaticCenterOfMass_) body.centerOfMass_ = safeDivide(m.centerOfMass, scale);
  if (body.automaticInertiaTensor_) {
    body.inertiaTensor_ = m.principalMoments;
    body.inertiaTensorRotation_ = m.principalRotation;
  }

  const bool created = !b.object;
  // Must be worked out before comFrame is replaced on the next line; the velocity correction below
  // needs the distance between the old and the new centre.
  const Vec3 oldCenter = created ? Vec3{} : pose.transformPoint(b.comFrame.position);
  b.comFrame = Pose(Vec3::scale(body.centerOfMass_, scale), body.inertiaTensorRotation_.normalized());
  if (created) {
    b.object = scene.createObject(body.isKinematic_ ? ObjectKind::Kinematic : ObjectKind::Dynamic, b.id);
    b.builtKinematic = body.isKinematic_;
  }

  const Pose sim = pose * b.comFrame;
  const Pose toSim = sim.inverse();
  std::vector<BulletScene::Child> children;
  for (ColliderRec* s : b.solids) {
    if (!s->shape) continue;
    // Child poses are relative to the simulated frame, not to the game object, so a shift of the
    // centre of mass changes them for all pieces.
    s->childPose = toSim * s->collider->frame();
    s->childIndex = static_cast<int>(children.size());
    s->poseSeen = s->collider->transform().poseVersion();
    children.push_back({s->shape, s->childPose});
  }
  scene.setChildren(b.object, children);
  scene.setPose(b.object, sim);
  if (created) {
    b.dynamicsDirty = true;
  } else {
    // The body keeps its motion; its new centre of mass moves with the velocity of that point.
    const Vec3 w = scene.angularVelocity(b.object);
    // With no linear velocity, a spin of (0, 0, 2) and a centre that shifts by (1, 0, 0), the
    // cross product adds (0, 2, 0).
    scene.setLinearVelocity(b.object, scene.linearVelocity(b.object) + Vec3::cross(w, sim.position - oldCenter));
  }
  b.poseSeen = body.transform().poseVersion();
  b.dynamicsDirty = true;
  b.compoundDirty = false;
  // Constraint frames are expressed relative to comFrame, so they are stale now. The joints stay
  // configured, which means they are rebuilt around the same anchor and not at the present
  // relative pose.
  for (auto& j : joints)
    if (j->a == &b || j->b == &b) j->dirty = true;
  b.restoreVelocity = created;
}

void WorldImpl::syncBody(BodyRec& b) {
  Body& body = *b.body;
  // Has to come first: a rebuild creates the scene object and raises the dynamicsDirty and
  // restoreVelocity flags that the next blocks act on.
  if (b.compoundDirty || !b.object) rebuildBody(b);
  if (b.dynamicsDirty) {
    const BodyConstraints c = body.constraints();
    BodyDynamics d;
    d.mass = body.mass_;
    d.inertia = body.inertiaTensor_;
    d.useGravity = body.useGravity_;
    d.linearFactor = linearFactor(c);
    d.angularFactor = angularFactor(c);
    // Velocities are read before setDynamics and written back after it, so the motion carries over
    // a change of mass or kind while newly frozen axes stop at once.
    const Vec3 v = scene.linearVelocity(b.object);
    const Vec3 w = scene.angularVelocity(b.object);
    scene.setDynamics(b.object, body.isKinematic_ ? ObjectKind::Kinematic : ObjectKind::Dynamic, d);
    scene.setLinearVelocity(b.object, Vec3::scale(v, d.linearFactor));
    scene.setAngularVelocity(b.object, Vec3::scale(w, d.angularFactor));
    b.builtKinematic = body.isKinematic_;
    b.dynamicsDirty = false;
  }
  if (b.restoreVelocity) {
    // The velocities it was given (or had) while it was not simulated.
    setVelocity(body, Vec3::scale(body.velocity_, linearFactor(body.constraints())));
    setAngularVelocity(body, Vec3::scale(body.angularVelocity_, angularFactor(body.constraints())));
    b.restoreVelocity = false;
  }
  const std::uint64_t version = body.transform().poseVersion();
  // rebuildBody and writeBack store the version they leave behind, so a difference here means the
  // transform was changed by someone else.
  if (version != b.poseSeen) {
    // Game code moved the object: a teleport that keeps the velocity.
    const Pose p = objectPose(body);
    scene.setPose(b.object, p * b.comFrame);
    body.previousPose_ = body.currentPose_ = p;
    b.poseSeen = version;
  }
  // A target that gives only a position or only a rotation takes the other part from the current
  // pose. A kinematic body is handed the target for the step to move it there, whereas a dynamic
  // one is placed immediately. Either way the target is used once.
  if (body.hasTargetPosition_ || body.hasTargetRotation_) {
    Pose target = objectPose(body);
    if (body.hasTargetPosition_) target.position = body.targetPosition_;
    if (body.hasTargetRotation_) target.rotation = body.targetRotation_.normalized();
    if (body.isKinematic_) {
      scene.setKinematicTarget(b.object, target * b.comFrame);
    } else {
      scene.setPose(b.object, target * b.comFrame);
    }
    body.hasTargetPosition_ = body.hasTargetRotation_ = false;
  }
  // Child colliders game code moved relative to the body (the body's frame is worked out only for a moved one).
  std::optional<Pose> toSim;
  for (ColliderRec* s : b.solids) {
    if (!s->shape) continue;
    const std::uint64_t v = s->collider->transform().poseVersion();
    if (v == s->poseSeen) continue;
    s->poseSeen = v;
    if (!toSim) toSim = simulationPose(b).inverse();
    const Pose rel = *toSim * s->collider->frame();
    // A new version does not prove that the child moved relative to its body, as it may just have
    // been carried along. The version is already stored above, so an unchanged pose is not
    // computed again at the next sync.
    if (samePose(rel, s->childPose)) continue;
    s->childPose = rel;
    scene.setChildPose(b.object, s->childIndex, rel);
  }
}

Vec3 WorldImpl::inverseInertiaTimes(const BodyRec& b, const Vec3& l) const {
  // Δω = I⁻¹·L with the world inertia restricted to the free axes: a body frozen about x and z turns about y by
  // L.y / I_yy of its tilted tensor, as a locked joint would let it.
  const Body& body = *b.body;
  const Mat3 r = Mat3::rotation(scene.pose(b.object).rotation);
  // Turns the principal moments into world axes as R times D times R transposed. The floor of 1e-9
  // keeps the matrix invertible when a moment is zero.
  const Mat3 inertia = r * Mat3::diagonal(Vec3::max(body.inertiaTensor_, Vec3::one() * 1e-9f)) * r.transposed();
  const Vec3 free = angularFactor(body.constraints());
  int axes[3];
  int n = 0;
  for (int i = 0; i < 3; ++i)
    if (free[i] != 0.0f) axes[n++] = i;
  float a[3][4] = {};
  // Copies only the rows and columns of the free axes, with the momentum as an extra column n.
  // With all axes free this is a 3 by 4 system; with all frozen, n is 0 and no loop below runs.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a[i][j] = inertia.m[axes[i]][axes[j]];
    a[i][n] = l[axes[i]];
  }
  for (int col = 0; col < n; ++col) {  // Gauss–Jordan; the tensor is symmetric positive definite
    int pivot = col;
    for (int i = col + 1; i < n; ++i)
      if (std::fabs(a[i][col]) > std::fabs(a[pivot][col])) pivot = i;
    for (int j = 0; j <= n; ++j) std::swap(a[col][j], a[pivot][j]);
    if (a[col][col] == 0.0f) return {};
    // Clears the column in the other rows. From rows (2, 1 | 3) and (1, 3 | 4), the factor 0.5
    // turns the second into (0, 2.5 | 2.5), then 0.4 turns the first into (2, 0 | 2). Dividing by
    // the diagonal at the end gives 1 and 1.
    for (int i = 0; i < n; ++i) {
      if (i == col) continue;
      const float f = a[i][col] / a[col][col];
      for (int j = col; j <= n; ++j) a[i][j] -= f * a[col][j];
    }
  }
  Vec3 out;
  for (int i = 0; i < n; ++i) out[axes[i]] = a[i][n] / a[i][i];
  return out;
}

void WorldImpl::applyForces(BodyRec& b, float dt) {
  Body& body = *b.body;
  if (!body.isKinematic_) {
    const float m = std::max(body.mass_, 1e-7f);
    // Force and acceleration act over the step and are scaled by dt; impulse and velocity change
    // apply in full. With mass 2 and dt 0.02, a force of 100 adds 1 and an impulse of 4 adds 2.
    // The mass floor above avoids dividing by zero.
    const Vec3 dv = body.force_ * (dt / m) + body.acceleration_ * dt + body.impulse_ / m + body.velocityChange_;
    const Vec3 momentum = body.torque_ * dt + body.angularImpulse_;
    Vec3 dw = body.angularAcceleration_ * dt + body.angularVelocityChange_;
    // Only torque and angular impulse go through the inertia tensor; angular acceleration and
    // velocity change already are changes of spin.
    if (momentum.sqrLength() > 0.0f) dw += inverseInertiaTimes(b, momentum);
    const BodyConstraints c = body.constraints();
    if (dv.sqrLength() > 0.0f)
      scene.setLinearVelocity(b.object, scene.linearVelocity(b.object) + Vec3::scale(dv, linearFactor(c)));
    if (dw.sqrLength() > 0.0f) {
      // The cap holds during the step too: a torque impulse far above it must not spin the body round in one step
      // (sweeping its colliders deep into whatever it touches) before the cap after the step catches it.
      Vec3 w = scene.angularVelocity(b.object) + Vec3::scale(dw, angularFactor(c));
      const float speed = w.length();
      if (speed > body.maxAngularVelocity_) w *= body.maxAngularVelocity_ / speed;
      scene.setAngularVelocity(b.object, w);
    }
  }
  // Cleared for kinematic bodies too, so that forces they ignored do not build up and fire when
  // they turn dynamic.
  body.force_ = body.acceleration_ = body.impulse_ = body.velocityChange_ = Vec3{};
  body.torque_ = body.angularAcceleration_ = body.angularImpulse_ = body.angularVelocityChange_ = Vec3{};
}

Vec3 WorldImpl::velocity(const Body& b) const {
  // While a scene object exists its value is the current one; the field on the component answers
  // only before the object is built or after it is gone.
  return b.rec_ && b.rec_->object ? scene.linearVelocity(b.rec_->object) : b.velocity_;
}

Vec3 WorldImpl::angularVelocity(const Body& b) const {
  return b.rec_ && b.rec_->object ? scene.angularVelocity(b.rec_->object) : b.angularVelocity_;
}

void WorldImpl::setVelocity(Body& b, const Vec3& v) {
  if (b.rec_ && b.rec_->object) scene.setLinearVelocity(b.rec_->object, v);
}

void WorldImpl::setAngularVelocity(Body& b, const Vec3& w) {
  if (b.rec_ && b.rec_->object) scene.setAngularVelocity(b.rec_->object, w);
}

void WorldImpl::ensureMassProperties(Body& b) {
  // Mass results are current only after rebuildBody. A non-empty dirty list counts as stale as
  // well, because a collider waiting there may belong to this body.
  if (b.rec_ && (b.rec_->compoundDirty || !b.rec_->object || !dirty.empty())) sync(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Joints

void WorldImpl::syncJoint(JointRec& j) {
  Joint& joint = *j.joint;
  Body* self = joint.body();
  Body* connected = joint.connectedBody();
  BodyRec* a = recOf(self);
  BodyRec* b = recOf(connected);
  // A new target drops the stored frames, so the joint is fixed again at the present relative
  // pose. If merely a body record came or went, the joint is rebuilt but keeps its frames.
  if (joint.retargeted_ || connected != j.connected) {
    j.configured = false;
    j.dirty = true;
    joint.retargeted_ = false;
  }
  if (a != j.a || b != j.b) j.dirty = true;
  if (!j.dirty) return;
  if (j.constraint) scene.destroyConstraint(j.constraint);
  j.constraint = nullptr;
  j.a = a;
  j.b = b;
  j.connected = connected;
  j.dirty = false;
  if (!self && !j.warned) log::error("joint " + nameOf(joint) + " has no Body on its object; it holds nothing");
  if (self && self == connected && !j.warned) log::error("joint " + nameOf(joint) + " is connected to its own body");
  // Remembers whether the fault still holds: it is logged once while it lasts, and again if it
  // returns after having been cured.
  j.warned = !self || self == connected;
  if (!a || !a->object || a == b || (b && !b->object)) return;  // rebuilt when the bodies come

  const Vec3 scale = absolute(self->transform().lossyScale());
  if (!j.configured) {
    Quat axisRotation;
    if (const auto* h = dynamic_cast<const HingeJoint*>(&joint)) {
      const Vec3 axis = h->axis_.normalized();
      // The hinge turns about the forward axis of its frame, so this rotation brings forward onto
      // the chosen axis. A zero axis falls back to right.
      axisRotation = Quat::fromToRotation(Vec3::forward(), axis.sqrLength() > 0.0f ? axis : Vec3::right());
    }
    j.frameA = Pose(Vec3::scale(joint.anchor_, scale), axisRotation);
    const Pose inWorld = objectPose(*self) * j.frameA;
    // Without unrotated bodies' turns to consider, a body at (0, 2, 0) with its anchor at (0, -1,
    // 0) has the joint at (0, 1, 0), which a connected body at (5, 0, 0) sees at (-5, 1, 0). With
    // no record for a connected body, frameB is a world frame and the joint holds to the world.
    j.frameB = b ? objectPose(*connected).inverse() * inWorld : inWorld;
    j.configured = true;
  }
  const Pose fa = a->comFrame.inverse() * j.frameA;
  const Pose fb = b ? b->comFrame.inverse() * j.frameB : j.frameB;
  if (const auto* h = dynamic_cast<const HingeJoint*>(&joint)) {
    const float lo = h->limits_.min * math::kDeg2Rad;
    const float hi = h->limits_.max * math::kDeg2Rad;
    j.constraint =
        scene.createHinge(a->object, b ? b->object : nullptr, fa, fb, h->useLimits_, lo, hi, joint.enableCollision_);
  } else {
    j.constraint = scene.createFixed(a->object, b ? b->object : nullptr, fa, fb, joint.enableCollision_);
  }
}

float WorldImpl::hingeAngle(const Joint& j) const {
  return j.rec_ && j.rec_->constraint ? scene.hingeAngle(j.rec_->constraint) * math::kRad2Deg : 0.0f;
}

void WorldImpl::applySprings(float dt) {
  for (auto& jp : joints) {
    const JointRec& j = *jp;
    const auto* h = dynamic_cast<const HingeJoint*>(j.joint);
    if (!h || !h->useSpring_ || !j.constraint || !j.a) continue;
    // The comFrame rotation cancels out here, leaving the hinge's frame rotation turned by the
    // game object's own rotation: the hinge axis in world space.
    const Vec3 axis = simulationPose(*j.a).rotation * (j.a->comFrame.inverse() * j.frameA).rotation * Vec3::forward();
    const bool aMoves = !j.a->body->isKinematic_;
    const bool bMoves = j.b && !j.b->body->isKinematic_;
    const Vec3 wa = scene.angularVelocity(j.a->object);
    const Vec3 wb = j.b ? scene.angularVelocity(j.b->object) : Vec3{};
    const float angle = scene.hingeAngle(j.constraint);
    const float speed = Vec3::dot(wa - wb, axis);
    // The angles are in radians. With spring 10, damper 2, an angle 1 radian short of the target
    // and a relative speed of 1.5, the torque is 10 - 3 = 7.
    const float torque =
        h->spring_.spring * (h->spring_.targetPosition * math::kDeg2Rad - angle) - h->spring_.damper * speed;
    const Vec3 momentum = axis * (torque * dt);
    // The two bodies get equal and opposite angular momentum. A kinematic body gets none, since
    // its motion is not driven by forces.
    if (aMoves) scene.setAngularVelocity(j.a->object, wa + inverseInertiaTimes(*j.a, momentum));
    if (bMoves) scene.setAngularVelocity(j.b->object, wb - inverseInertiaTimes(*j.b, momentum));
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Mirroring and the step

void WorldImpl::sync(bool full) {
  // A call that arrives while a sync is running returns at once and leaves the work to the outer
  // one.
  if (syncing) return;
  syncing = true;
  syncMasks();
  if (!dirty.empty()) {
    std::vector<ColliderRec*> now;
    // Swapping the list out keeps the loop valid if something is queued while it runs; such a
    // record waits for the next sync.
    now.swap(dirty);
    std::sort(now.begin(), now.end(), byId);  // the same order as every other walk of the world
    for (ColliderRec* c : now) {
      // Between steps only what bodies carry is looked at; static colliders moved or changed by game code follow
      // at the step (or syncTransforms), unless a body above them came or went.
      if (!full && c->built && !c->body && !c->rehome) {
        // The queued flag stays set, matching the record's place in the list.
        dirty.push_back(c);
        continue;
      }
      syncCollider(*c);
    }
  }
  // Between steps, a body nothing touched since the last sync has nothing to push to the scene.
  std::vector<BodyRec*> now;
  now.swap(touched);
  for (BodyRec* b : now) b->touched = false;
  if (full) {
    for (auto& b : bodies) syncBody(*b);
  } else {
    // The bodies vector is in id order already; the touched list is in the order of the changes
    // and needs sorting to match it.
    std::sort(now.begin(), now.end(), [](const BodyRec* x, const BodyRec* y) { return x->id < y->id; });
    for (BodyRec* b : now) syncBody(*b);
  }
  for (auto& j : joints) syncJoint(*j);
  syncing = false;
}

void WorldImpl::syncCollider(ColliderRec& c) {
  const bool rehome = c.rehome;
  c.queued = false;
  c.rehome = false;
  Collider& col = *c.collider;
  const std::uint64_t version = col.transform().poseVersion();
  const bool moved = version != c.poseSeen;
  // A collider changes body only through the hierarchy (re-parenting moves it) or when bodies come and go, and
  // its scale only through its transform: both show as a move.
  if (!c.built || rehome || moved || col.isTrigger() != c.trigger || col.shapeRevision() != c.shapeRevision) {
    BodyRec* home = homeOf(col);
    if (!c.built || home != c.body || col.isTrigger() != c.trigger || col.shapeRevision() != c.shapeRevision ||
        absolute(col.transform().lossyScale()) != c.scale) {
      unbuildCollider(c);
      buildCollider(c, home);
      return;
    }
    // Only a collider with its own object is moved here. For a solid on a body poseSeen is left as
    // it was, so that syncBody still notices the difference and updates the child pose.
    if (c.own && moved) {
      scene.setPose(c.own, col.frame());
      c.poseSeen = version;
    }
  }
  const int layer = col.gameObject().layer();
  // Layer and material values can change without a new shape. Only a new layer needs the filter
  // refreshed, and for a solid that is done on the object of the whole body.
  if (c.shape && (layer != c.layer || col.friction() != c.friction || col.bounciness() != c.bounciness)) {
    const bool layerChanged = layer != c.layer;
    c.layer = layer;
    c.friction = col.friction();
    c.bounciness = col.bounciness();
    scene.setShapeInfo(c.shape, {&c, c.layer, c.friction, c.bounciness});
    if (layerChanged) {
      if (c.own)
        scene.refreshFilter(c.own);
      else if (c.body && c.body->object)
        scene.refreshFilter(c.body->object);
    }
  }
}

void WorldImpl::writeBack(float dt) {
  std::vector<BodyRec*> order;
  for (auto& b : bodies)
    if (b->object) order.push_back(b.get());
  // Parents first: writing a parent moves its children's transforms, which the children's own writes then correct.
  std::stable_sort(order.begin(), order.end(), [](const BodyRec* x, const BodyRec* y) {
    return depthOf(x->body->transform()) < depthOf(y->body->transform());
  });
  writingBack = true;
  for (BodyRec* b : order) {
    Body& body = *b->body;
    const Pose p = scene.pose(b->object) * b->comFrame.inverse();
    Transform& t = body.transform();
    // An unmoved body is not written, so it causes no pose notifications.
    if (t.position() != p.position || t.rotation() != p.rotation) t.setPositionAndRotation(p.position, p.rotation);
    body.previousPose_ = body.currentPose_;
    body.currentPose_ = p;
  }
  writingBack = false;
  // Versions are read only after the last write, since writing one body can move others below it.
  // Taken earlier, they would make the next sync mistake the step's own motion for a teleport.
  for (BodyRec* b : order) {
    b->poseSeen = b->body->transform().poseVersion();
    for (ColliderRec* s : b->solids) s->poseSeen = s->collider->transform().poseVersion();
  }
  // Triggers riding on bodies follow them.
  for (ColliderRec* c : riders) {
    scene.setPose(c->own, c->collider->frame());
    c->poseSeen = c->collider->transform().poseVersion();
  }
  for (BodyRec* b : order) {
    const Body& body = *b->body;
    if (body.isKinematic_) continue;
    // Drag 0.5 at dt 0.02 keeps 0.99 of the velocity. The clamp matters for strong drag: 100 at
    // the same dt would give a factor of -1 and reverse the motion, so the body stops instead.
    const Vec3 v = scene.linearVelocity(b->object) * std::max(0.0f, 1.0f - body.drag_ * dt);
    Vec3 w = scene.angularVelocity(b->object) * std::max(0.0f, 1.0f - body.angularDrag_ * dt);
    const float speed = w.length();
    if (speed > body.maxAngularVelocity_ && speed > 0.0f) w *= body.maxAngularVelocity_ / speed;
    scene.setLinearVelocity(b->object, v);
    scene.setAngularVelocity(b->object, w);
  }
}

void WorldImpl::step(float dt) {
  // The full sync also gives each registered body its scene object, which applyForces uses without
  // checking.
  sync(true);
  for (auto& b : bodies) {
    applyForces(*b, dt);
    // Taken after the body's own forces but before wheels, springs and contacts have acted.
    b->velocityBeforeStep = scene.linearVelocity(b->object);
  }
  stepWheels(dt);
  applySprings(dt);
  scene.step(dt);
  // Poses are written back before pairs are updated and delivered, so whatever runs from there on
  // finds the transforms of this step.
  writeBack(dt);
  updatePairs();
  deliver();
}

}  // namespace physics::detail

// ---------------------------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world, std::string assetsRoot)
    : impl_(std::make_unique<physics::detail::WorldImpl>(world, std::move(assetsRoot))) {
  // Registers what is already in the world; nothing of it enters the scene until the first sync.
  impl_->adoptExisting();
}

// Defined here, where WorldImpl is a complete type, as the owning pointer needs for deletion.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(World&, float dt) {
  // Stepping also ends the unloading state, even if no sceneLoaded call came in between.
  impl_->unloading = false;
  impl_->step(dt);
}

void PhysicsWorld::sceneUnloading(World&) { impl_->unloading = true; }

void PhysicsWorld::sceneLoaded(World&, const std::string&) { impl_->unloading = false; }

const std::string& PhysicsWorld::assetsRoot() const { return impl_->assetsRoot; }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& g) {
  impl_->gravity = g;
  impl_->scene.setGravity(g);
}

// A full sync without a step: static colliders moved by game code, which lighter syncs put off,
// reach the scene as well.
void PhysicsWorld::syncTransforms() { impl_->sync(true); }

}  // namespace qm
