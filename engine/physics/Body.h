#pragma once
// A rigid body: the object (with its child colliders) moves under gravity, forces, contacts and joints.
//
// The physics world simulates it in fixed steps (PhysicsWorld::fixedStep, after every behaviour's fixedUpdate) and
// writes the result to the object's transform. Writing the transform from game code moves the body there and keeps
// its velocity. Forces added with addForce and friends accumulate until the next step. After each step the runtime
// applies drag: v ← v·max(0, 1 − drag·dt), ω ← ω·max(0, 1 − angularDrag·dt), then caps |ω| at
// maxAngularVelocity. Bodies never sleep.
//
// Colliders on the object and on its children (down to the next body) make up its shape; its centre of mass and
// inertia tensor are computed from them (uniform density) unless set.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Pose.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace qm {

template <class T>
class TypeBuilder;

namespace physics::detail {
struct BodyRec;
struct WorldImpl;
}  // namespace physics::detail

/// How a force is applied (Δv is the change of velocity it makes at the next step, dt the fixed step, m the mass).
enum class ForceMode {
  Force,          ///< N: Δv = F·dt/m (torque: Δω = I⁻¹·τ·dt)
  Acceleration,   ///< m/s²: Δv = a·dt, whatever the mass (torque: Δω = α·dt)
  Impulse,        ///< N·s: Δv = J/m (torque: Δω = I⁻¹·L)
  VelocityChange  ///< m/s: Δv = v (torque: Δω = ω)
};

/// Motions frozen along or about the world axes; values combine with |.
enum class BodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
/// True when every flag of `flags` is set in `set`.
constexpr bool hasAll(BodyConstraints set, BodyConstraints flags) { return (set & flags) == flags; }

class Body final : public Component {
 public:
  /// Registers the scene-file fields (the type registration calls it).
  static void describe(TypeBuilder<Body>& type);

  // --- mass and damping (each takes effect at the next step) ---
  float mass() const { return mass_; }
  void setMass(float kg);  ///< kg, clamped to at least 1e-7
  float drag() const { return drag_; }
  void setDrag(float perSecond);  ///< 1/s, not negative
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);  ///< 1/s, not negative
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);  ///< rad/s cap on |ω| (default 7)
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  /// A kinematic body is moved only by game code (its transform, movePosition, moveRotation); forces and contacts
  /// do not move it, and it pushes dynamic bodies aside. Switchable at run time.
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  BodyConstraints constraints() const { return static_cast<BodyConstraints>(constraints_); }
  /// Freezes motion along / rotation about world axes (the velocity on a frozen axis is zeroed at once).
  void setConstraints(BodyConstraints c);
  /// Whether renderers should draw interpolatedPose() rather than the transform.
  bool interpolate() const { return interpolate_; }
  void setInterpolate(bool on) { interpolate_ = on; }

  // --- centre of mass and inertia ---
  /// Local point (the object's own space, scaled as its children are), m. Computed from the colliders unless set.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);  ///< stops the automatic centre of mass
  void resetCenterOfMass();                 ///< back to the colliders' centre of mass
  Vec3 worldCenterOfMass() const;
  /// Principal moments, kg·m², about the centre of mass. Computed from the colliders and the mass unless set (the
  /// tensor is the colliders' own; moving the centre of mass does not change it).
  Vec3 inertiaTensor() const;
  /// Orientation of the principal axes in the object's frame.
  Quat inertiaTensorRotation() const;
  void setInertiaTensor(const Vec3& moments);  ///< stops the automatic tensor (keeps the current rotation)
  void setInertiaTensorRotation(const Quat& q);
  void resetInertiaTensor();

  // --- motion ---
  Vec3 velocity() const;  ///< m/s, of the centre of mass
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  ///< rad/s about the world axes (positive: the usual right-hand rotation of Quat)
  void setAngularVelocity(const Vec3& w);
  /// Velocity of a world point moving with the body: v + ω × (p − worldCenterOfMass).
  Vec3 pointVelocity(const Vec3& worldPoint) const;
  Vec3 position() const;  ///< the object's world position
  Quat rotation() const;  ///< the object's world rotation
  /// Kinematic: reach this position at the next step, moving there (bodies resting on it are carried). Dynamic:
  /// like writing the transform.
  void movePosition(const Vec3& worldPosition);
  void moveRotation(const Quat& worldRotation);

  // --- forces (applied at the next step; ignored while kinematic) ---
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);          ///< world axes
  void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);  ///< the body's own axes
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);        ///< world axes, N·m
  void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A force through a world point: the force plus the torque (p − worldCenterOfMass) × force.
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

  // --- render interpolation ---
  /// The object's pose after the step before the last one and after the last one (equal after a teleport).
  const Pose& previousPose() const { return previousPose_; }
  const Pose& currentPose() const { return currentPose_; }
  /// Between previousPose (alpha 0) and currentPose (alpha 1). A renderer passes
  /// alpha = (time().time − time().fixedTime) / fixedDeltaTime and so draws one step behind the simulation.
  Pose interpolatedPose(float alpha) const { return Pose::lerp(previousPose_, currentPose_, alpha); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct physics::detail::WorldImpl;
  void changed(bool dynamics, bool massProperties);

  // Scene-file fields.
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool interpolate_ = false;
  int constraints_ = 0;
  bool automaticCenterOfMass_ = true;
  Vec3 centerOfMass_;
  bool automaticInertiaTensor_ = true;
  Vec3 inertiaTensor_{1.0f, 1.0f, 1.0f};
  Quat inertiaTensorRotation_;

  // Forces waiting for the next step, world axes, one sum per mode.
  Vec3 force_, acceleration_, impulse_, velocityChange_;
  Vec3 torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_;
  // Kinematic moves waiting for the next step.
  bool hasTargetPosition_ = false;
  bool hasTargetRotation_ = false;
  Vec3 targetPosition_;
  Quat targetRotation_;
  // Velocities kept while the body is not simulated (before its first step, while disabled).
  Vec3 velocity_;
  Vec3 angularVelocity_;

  Pose previousPose_;
  Pose currentPose_;
  physics::detail::BodyRec* rec_ = nullptr;
};

}  // namespace qm
