// Wheel colliders: the suspension and tyre impulses of each step.
//
// Everything acts on the bodies' velocities just before the simulation step, as impulses over the step: Bullet adds
// gravity and solves its contacts after us, so the velocities the tyres look at are the ones they will have at the
// end of the step without them (gravity included). That is what lets the grip cancel a slope's pull exactly rather
// than one step late (which would creep).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mat3.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WorldImpl.h"

namespace qm::physics::detail {
namespace {

// Gauss–Seidel passes over one body's wheels: enough for four wheels sharing one body to agree on how they hold it.
constexpr int kWheelSolverPasses = 8;
// Rolling resistance of a tyre, as a share of its load (a road tyre's is about 0.01–0.015). It acts on the spin like
// a light brake, which is also what keeps a free-rolling car from drifting on float noise.
constexpr float kRollingResistance = 0.015f;
// m, the largest radius of the sphere that finds the ground under a wheel.
constexpr float kProbeRadius = 0.1f;
// Cosine of the angle to the body's up axis beyond which a ray's hit counts as landing on an edge (10 degrees).
constexpr float kSteepGround = 0.985f;

bool byWheelId(const WheelCollider* a, const WheelCollider* b) { return a->instanceId() < b->instanceId(); }

// A body's velocities while the wheels push it, with what it takes to turn an impulse into a change of them.
struct WheelBodyMotion {
  BulletScene::Object* object = nullptr;
  bool dynamic = false;
  float inverseMass = 0.0f;
  Mat3 inverseInertia;  // world axes, frozen rotations removed
  Vec3 linearFreedom{1, 1, 1};
  Vec3 centre;  // world centre of mass
  Vec3 v;
  Vec3 w;

  Vec3 pointVelocity(const Vec3& p) const { return v + Vec3::cross(w, p - centre); }
  float inverseMassAlong(const Vec3& p, const Vec3& d) const {
    if (!dynamic) return 0.0f;
    const Vec3 rd = Vec3::cross(p - centre, d);
    return inverseMass * Vec3::dot(Vec3::scale(d, linearFreedom), d) + Vec3::dot(rd, inverseInertia * rd);
  }
  // How an impulse along b at p changes the velocity along a there (a = b: the inverse mass along a).
  float inverseMassBetween(const Vec3& p, const Vec3& a, const Vec3& b) const {
    if (!dynamic) return 0.0f;
    const Vec3 r = p - centre;
    return inverseMass * Vec3::dot(Vec3::scale(b, linearFreedom), a) +
           Vec3::dot(Vec3::cross(r, a), inverseInertia * Vec3::cross(r, b));
  }
  void push(const Vec3& impulse, const Vec3& p) {
    if (!dynamic) return;
    v += Vec3::scale(impulse, linearFreedom) * inverseMass;
    w += inverseInertia * Vec3::cross(p - centre, impulse);
  }
};

WheelBodyMotion wheelMotionOf(const BulletScene& scene, const BodyRec& b, bool dynamic) {
  const Body& body = *b.body;
  WheelBodyMotion m;
  m.object = b.object;
  m.dynamic = dynamic;
  const Pose sim = scene.pose(b.object);
  m.centre = sim.position;
  m.v = scene.linearVelocity(b.object);
  m.w = scene.angularVelocity(b.object);
  if (!dynamic) return m;
  m.inverseMass = 1.0f / std::max(body.mass(), 1e-7f);
  const Vec3 moments = Vec3::max(body.inertiaTensor(), Vec3::one() * 1e-9f);
  const Mat3 r = Mat3::rotation(sim.rotation);
  const Mat3 world = r * Mat3::diagonal({1.0f / moments.x, 1.0f / moments.y, 1.0f / moments.z}) * r.transposed();
  const BodyConstraints c = body.constraints();
  const Vec3 angularFreedom{hasAll(c, BodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                            hasAll(c, BodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                            hasAll(c, BodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
  const Mat3 a = Mat3::diagonal(angularFreedom);
  m.inverseInertia = a * world * a;
  m.linearFreedom = {hasAll(c, BodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                     hasAll(c, BodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                     hasAll(c, BodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
  return m;
}

// One grounded wheel during the solve.
struct WheelContact {
  WheelCollider* wheel = nullptr;
  BodyRec* ground = nullptr;  // the ground's body (dynamic or kinematic), nullptr for static ground
  Vec3 hub;                   // where the tyre forces act and the slip is measured
  Vec3 groundVelocity;        // of the ground at the hub
  Vec3 forward, sideways;
  float inertia = 1.0f;        // kg·m², of the wheel's spin
  float forwardLimit = 0.0f;   // N·s this step
  float sidewaysLimit = 0.0f;  // N·s this step
  float brakeLimit = 0.0f;     // N·m·s this step (brake and rolling resistance)
  float load = 0.0f;           // N
  float forwardImpulse = 0.0f;
  float sidewaysImpulse = 0.0f;
  float brakeImpulse = 0.0f;
  Vec3 suspensionImpulse;
};

// Below the extremum the tyre is still gripping (the curve's rising part is its give, not a lack of grip), so it may
// hold with up to the extremum's force; past it, the curve says how much a sliding tyre keeps.
float tyreGrip(const WheelFrictionCurve& c, float slip) {
  const float value = std::fabs(slip) < c.extremumSlip ? c.extremumValue : c.evaluate(slip);
  return std::max(0.0f, value * c.stiffness);
}

}  // namespace

void WorldImpl::addWheel(WheelCollider& w) {
  if (w.registered_) return;
  w.registered_ = true;
  wheels.insert(std::lower_bound(wheels.begin(), wheels.end(), &w, byWheelId), &w);
}

void WorldImpl::removeWheel(WheelCollider& w) {
  if (!w.registered_) return;
  w.registered_ = false;
  std::erase(wheels, &w);
}

void WorldImpl::stepWheels(float dt) {
  if (wheels.empty() || !(dt > 0.0f)) return;
  // The wheels of one body are solved together; bodies and wheels go in instance-id order.
  std::vector<std::pair<BodyRec*, WheelCollider*>> order;
  order.reserve(wheels.size());
  for (WheelCollider* w : wheels) {
    BodyRec* b = recOf(w->attachedBody());
    if (!b || !b->object) {
      w->grounded_ = false;
      continue;
    }
    order.emplace_back(b, w);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first->id < y.first->id; });

  std::vector<WheelContact> contacts;
  std::vector<RawHit> hits;
  for (std::size_t begin = 0; begin < order.size();) {
    BodyRec& rec = *order[begin].first;
    std::size_t end = begin;
    while (end < order.size() && order[end].first == &rec) ++end;
    const Body& body = *rec.body;
    const bool dynamic = !body.isKinematic();
    WheelBodyMotion motion = wheelMotionOf(scene, rec, dynamic);
    const Vec3 fall = dynamic && body.useGravity() ? gravity * dt : Vec3{};
    const Quat bodyRotation = body.transform().rotation();
    const Vec3 up = bodyRotation * Vec3::up();
    contacts.clear();

    // Suspension: one wheel after the other, each seeing the pushes of those before it.
    for (std::size_t i = begin; i < end; ++i) {
      WheelCollider& w = *order[i].second;
      const float radius = std::max(w.radius_, 1e-3f);
      const float travel = std::max(w.suspensionDistance_, 0.0f);
      const float inertia = std::max(0.5f * w.mass_ * radius * radius, 1e-4f);
      // The spin: motor, then bearing damping (implicit, so any rate is stable); brake and road come in the solve.
      w.angularVelocity_ += w.motorTorque_ * dt / inertia;
      w.angularVelocity_ /= 1.0f + std::max(w.wheelDampingRate_, 0.0f) * dt / inertia;

      const Vec3 mount = w.transform().transformPoint(w.center_);
      const float length = travel + radius;
      const std::uint32_t mask = masks[static_cast<std::size_t>(w.gameObject().layer() & 31)];
      const BulletScene::Accept ground = [&rec](void* owner) {
        const auto* c = static_cast<const ColliderRec*>(owner);
        return !c->trigger && c->body != &rec;
      };
      hits.clear();
      scene.raycast(mount, mount - up * length, mask, false, false, ground, hits);
      // A thin ray falls into the crack between the rounded edges of two boxes that meet (a bridge deck and the
      // road), which shows as a steep normal: there a short sphere, which bridges the crack, finds the ground
      // instead (only there: it costs several rays).
      float probe = 0.0f;
      if (!hits.empty() && Vec3::dot(hits.front().normal, up) < kSteepGround) {
        probe = std::min(kProbeRadius, 0.5f * radius);
        std::vector<RawHit> swept;
        scene.sphereCast(mount, mount - up * (length - probe), probe, mask, false, ground, swept);
        if (!swept.empty()) {
          hits.assign(1, *std::min_element(swept.begin(), swept.end(),
                                           [](const RawHit& x, const RawHit& y) { return x.fraction < y.fraction; }));
        } else {
          probe = 0.0f;
        }
      }
      if (hits.empty()) {
        w.grounded_ = false;
        w.compression_ = 0.0f;
        w.heldForward_ = w.heldSideways_ = w.heldBrake_ = 0.0f;
        continue;
      }
      const RawHit& hit = hits.front();
      const auto* groundRec = static_cast<const ColliderRec*>(hit.owner);
      WheelContact c;
      c.wheel = &w;
      c.ground = groundRec->body;
      c.inertia = inertia;
      const float distance = hit.fraction * (length - probe) + probe;
      const float compression = length - distance;
      c.hub = mount - up * std::max(distance - radius, 0.0f);
      if (c.ground && c.ground->object) {
        // A deck moved by game code this step moves with that move's velocity.
        WheelBodyMotion groundMotion = wheelMotionOf(scene, *c.ground, false);
        scene.comingVelocity(c.ground->object, dt, groundMotion.v, groundMotion.w);
        c.groundVelocity = groundMotion.pointVelocity(c.hub);
      }

      Vec3 normal = hit.normal.normalized();
      if (normal.sqrLength() == 0.0f) normal = up;
      // Backward Euler on the spring and damper (the force at the end of the step): stable whatever the spring's
      // stiffness against the body's mass, and still k·x + c·v at rest. Spring and tyre work in the body's frame
      // (along its up axis, and across it), not along the hit's normal: a ray that lands on the rounded edge where
      // two boxes meet reports a tilted normal, which would kick the car at every seam of a bridge.
      const float k = std::max(w.suspensionSpring_.spring, 0.0f);
      const float d = std::max(w.suspensionSpring_.damper, 0.0f);
      const float x = compression - std::clamp(w.suspensionSpring_.targetPosition, 0.0f, 1.0f) * travel;
      const float speed = -Vec3::dot(motion.pointVelocity(mount) + fall - c.groundVelocity, up);
      const float invMass = motion.inverseMassAlong(mount, up);
      const float soft = (k * dt + d) * dt;
      float j = dt * (k * x + (k * dt + d) * speed) / (1.0f + soft * invMass);
      j = std::max(j, 0.0f);  // never pulls
      motion.push(up * j, mount);
      c.suspensionImpulse = up * j;
      const float load = j / dt;
      c.load = load;

      c.forward = bodyRotation * (Quat::angleAxis(w.steerAngle_, Vec3::up()) * Vec3::forward());
      c.sideways = Vec3::cross(up, c.forward).normalized();

      const Vec3 slide = motion.pointVelocity(c.hub) + fall - c.groundVelocity;
      const float forwardSlip = w.angularVelocity_ * radius - Vec3::dot(slide, c.forward);
      const float sidewaysSlip = Vec3::dot(slide, c.sideways);
      c.forwardLimit = tyreGrip(w.forwardFriction_, forwardSlip) * load * dt;
      c.sidewaysLimit = tyreGrip(w.sidewaysFriction_, sidewaysSlip) * load * dt;

      w.grounded_ = true;
      w.compression_ = compression;
      w.hit_.point = hit.point;
      w.hit_.normal = normal;
      w.hit_.forwardDir = c.forward;
      w.hit_.sidewaysDir = c.sideways;
      w.hit_.force = load;
      w.hit_.forwardSlip = forwardSlip;
      w.hit_.sidewaysSlip = sidewaysSlip;
      w.hit_.collider = groundRec->collider;
      contacts.push_back(c);
    }

    // Wheels in the air: the brake holds the spin still up to its torque.
    for (std::size_t i = begin; i < end; ++i) {
      WheelCollider& w = *order[i].second;
      if (w.grounded_) continue;
      const float radius = std::max(w.radius_, 1e-3f);
      const float inertia = std::max(0.5f * w.mass_ * radius * radius, 1e-4f);
      const float stop = std::clamp(-w.angularVelocity_ * inertia, -w.brakeTorque_ * dt, w.brakeTorque_ * dt);
      w.angularVelocity_ += stop / inertia;
    }

    // Tyres and brakes on the ground: block Gauss–Seidel over the wheels, each limited by its grip (or torque) for
    // the step and aimed at stopping its sliding (never beyond: a tyre does not throw the car the other way). The
    // last step's impulses are the first guess, so a car standing still is held exactly rather than almost.
    for (WheelContact& c : contacts) {
      WheelCollider& w = *c.wheel;
      const float radius = std::max(w.radius_, 1e-3f);
      c.brakeLimit = (w.brakeTorque_ + kRollingResistance * c.load * radius) * dt;
      c.forwardImpulse = std::clamp(w.heldForward_, -c.forwardLimit, c.forwardLimit);
      c.sidewaysImpulse = std::clamp(w.heldSideways_, -c.sidewaysLimit, c.sidewaysLimit);
      c.brakeImpulse = std::clamp(w.heldBrake_, -c.brakeLimit, c.brakeLimit);
      motion.push(c.forward * c.forwardImpulse + c.sideways * c.sidewaysImpulse, c.hub);
      w.angularVelocity_ += (c.brakeImpulse - c.forwardImpulse * radius) / c.inertia;
    }
    for (int pass = 0; pass < kWheelSolverPasses; ++pass) {
      for (WheelContact& c : contacts) {
        WheelCollider& w = *c.wheel;
        const float radius = std::max(w.radius_, 1e-3f);
        // Each wheel's road, brake and sideways impulses are solved together, given what the other wheels do now:
        // the wheel is far lighter than the car, so solving road and brake apart would spend every pass spinning
        // the wheel up and braking it again; and one tyre has one grip to share between along and across the road.
        motion.push(c.forward * -c.forwardImpulse + c.sideways * -c.sidewaysImpulse, c.hub);
        const float spin = w.angularVelocity_ + (c.forwardImpulse * radius - c.brakeImpulse) / c.inertia;
        const Vec3 slide = motion.pointVelocity(c.hub) + fall - c.groundVelocity;
        const float along = Vec3::dot(slide, c.forward);
        const float across = Vec3::dot(slide, c.sideways);
        const float carInvMass = motion.inverseMassAlong(c.hub, c.forward);
        const float sideInvMass = motion.inverseMassAlong(c.hub, c.sideways);
        const float crossInvMass = motion.inverseMassBetween(c.hub, c.forward, c.sideways);
        // The impulses that would stop the sliding along and across together (a push along the road at a wheel
        // off the centre also turns the car, which moves the wheel sideways), cut back to the tyre's friction
        // ellipse keeping their direction, so a sliding tyre pulls against its slide.
        auto grip = [&](float forwardInvMass, float forwardSlide, float& road, float& side) {
          float f = 0.0f;
          float s = 0.0f;
          const float det = forwardInvMass * sideInvMass - crossInvMass * crossInvMass;
          if (det > 1e-12f * std::max(1.0f, forwardInvMass * sideInvMass)) {
            f = (-forwardSlide * sideInvMass + across * crossInvMass) / det;
            s = (-across * forwardInvMass + forwardSlide * crossInvMass) / det;
          } else {
            f = forwardInvMass > 0.0f ? -forwardSlide / forwardInvMass : 0.0f;
            s = sideInvMass > 0.0f ? -across / sideInvMass : 0.0f;
          }
          const float fs = c.forwardLimit > 0.0f ? f / c.forwardLimit : (f != 0.0f ? 1e9f : 0.0f);
          const float ss = c.sidewaysLimit > 0.0f ? s / c.sidewaysLimit : (s != 0.0f ? 1e9f : 0.0f);
          const float e = fs * fs + ss * ss;
          const float scale = e > 1.0f ? 1.0f / std::sqrt(e) : 1.0f;
          road = std::clamp(f * scale, -c.forwardLimit, c.forwardLimit);
          side = std::clamp(s * scale, -c.sidewaysLimit, c.sidewaysLimit);
        };
        float road = 0.0f;
        float side = 0.0f;
        float brake = 0.0f;
        bool held = false;
        if (c.brakeLimit > 0.0f && carInvMass > 0.0f) {
          // Locked: the wheel stands still and the tyre stops the car's sliding, if the brake can take it.
          grip(carInvMass, along, road, side);
          brake = road * radius - spin * c.inertia;
          held = std::fabs(brake) <= c.brakeLimit;
          if (!held) brake = std::copysign(c.brakeLimit, brake);
        }
        if (!held) {
          const float turning = spin + brake / c.inertia;
          grip(carInvMass + radius * radius / c.inertia, along - turning * radius, road, side);
        }
        c.forwardImpulse = road;
        c.sidewaysImpulse = side;
        c.brakeImpulse = brake;
        w.angularVelocity_ = held ? 0.0f : spin + (brake - road * radius) / c.inertia;
        motion.push(c.forward * road + c.sideways * side, c.hub);
      }
    }
    for (WheelContact& c : contacts) {
      c.wheel->heldForward_ = c.forwardImpulse;
      c.wheel->heldSideways_ = c.sidewaysImpulse;
      c.wheel->heldBrake_ = c.brakeImpulse;
    }

    if (dynamic) {
      scene.setLinearVelocity(rec.object, motion.v);
      scene.setAngularVelocity(rec.object, motion.w);
    }
    // The ground's body takes the opposite of what the tyres and springs did.
    for (const WheelContact& c : contacts) {
      if (!c.ground || !c.ground->object || c.ground->body->isKinematic()) continue;
      WheelBodyMotion g = wheelMotionOf(scene, *c.ground, true);
      g.push(-(c.suspensionImpulse + c.forward * c.forwardImpulse + c.sideways * c.sidewaysImpulse), c.hub);
      scene.setLinearVelocity(g.object, g.v);
      scene.setAngularVelocity(g.object, g.w);
    }
    begin = end;
  }

  for (WheelCollider* w : wheels) {
    w->spinAngle_ = std::fmod(w->spinAngle_ + w->angularVelocity_ * dt * math::kRad2Deg, 360.0f);
    w->rpm_ = w->angularVelocity_ * 60.0f / (2.0f * math::kPi);
  }
}

}  // namespace qm::physics::detail
