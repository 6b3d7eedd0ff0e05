#pragma once
// A wheel: suspension and tyre forces between its body and the ground, from a ray cast each physics step.
//
// It sits on a child object of a Body's object (not part of the body's shape). Each step, before the simulation
// runs, a ray goes from the mount point (`center` on the wheel's object) along the body's down axis over
// suspensionDistance + radius; the first solid collider it meets that is not part of the wheel's own body and whose
// layer collides with the wheel object's layer is the ground (triggers never hold a wheel; where the ray lands on
// an edge, steeper than 10 degrees to the body's up axis, a sphere of up to 0.1 m is swept instead). Then:
//   - the suspension pushes the body up along its up axis at the mount point with
//     spring·(compression − targetPosition·suspensionDistance) + damper·compression speed, never pulling
//     (compression, m: how far the wheel is pushed up from full extension; its speed along the body's up axis);
//   - the wheel's spin follows motorTorque, brakeTorque (N·m, opposing the spin; enough of it locks the wheel),
//     wheelDampingRate, a rolling resistance of 0.015 × load × radius and the road's reaction, on the wheel's
//     inertia ½·mass·radius²;
//   - the tyre grips the road at the contact: forward from the difference between the wheel's rim speed and the
//     road's, sideways from the contact's sideways velocity. The grip is the friction curve's value at that slip ×
//     its stiffness × the wheel's load (below the extremum slip the tyre holds up to the extremum value), and never
//     more than what stops the sliding within the step: a car at rest stays at rest, and a braked car holds on a
//     slope its grip can hold.
// The ground's body (when it has one and is dynamic) takes the opposite forces; a moving kinematic ground carries
// the wheel along. The tyre forces act at the wheel's centre (the hub), not at the contact patch, so a car leans
// less in turns. Forward and sideways grip share one friction ellipse: a tyre sliding both ways pulls against its
// slide, so locked or spinning wheels barely steer.
//
// Frame: the tyre's forward is its body's forward (+z) turned by steerAngle about the body's up; its sideways axis
// points right (+x). The wheel object's own rotation only turns the visible wheel (worldPose).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Pose.h"
#include "engine/math/Vec3.h"
#include "engine/physics/JointSpring.h"

namespace qm {

template <class T>
class TypeBuilder;
class Body;
class Collider;

namespace physics::detail {
struct WorldImpl;
}  // namespace physics::detail

/// A tyre's grip against slip (m/s of sliding at the contact): 0 at no slip, rising linearly to extremumValue at
/// extremumSlip, then straight to asymptoteValue at asymptoteSlip, flat beyond. Symmetric (the sign of the slip
/// does not change the value). stiffness multiplies the value where the wheel uses the curve; the game rewrites it
/// every step to change grip.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  /// The curve's value at |slip| (stiffness not applied).
  float evaluate(float slip) const;
};

/// Where and how a wheel touches the ground (the last physics step's).
struct WheelHit {
  Vec3 point;                    ///< contact point on the ground, world
  Vec3 normal;                   ///< ground normal at the contact, unit
  Vec3 forwardDir;               ///< the tyre's rolling direction (across the body's up axis, steered), unit
  Vec3 sidewaysDir;              ///< the tyre's right (across the body's up axis), unit
  float force = 0.0f;            ///< N, the suspension's push (the tyre's load)
  float forwardSlip = 0.0f;      ///< m/s, rim speed minus road speed along forwardDir (positive: wheel spins ahead)
  float sidewaysSlip = 0.0f;     ///< m/s, the contact's velocity over the road along sidewaysDir
  Collider* collider = nullptr;  ///< the ground's collider (valid until the end of the frame phase)
};

class WheelCollider final : public Component {
 public:
  static void describe(TypeBuilder<WheelCollider>& type);

  // --- settings ---
  float radius() const { return radius_; }
  void setRadius(float m) { radius_ = m > 0.0f ? m : radius_; }  ///< m, > 0
  /// m, the travel from full extension to full compression.
  float suspensionDistance() const { return suspensionDistance_; }
  void setSuspensionDistance(float m) { suspensionDistance_ = m >= 0.0f ? m : 0.0f; }
  const JointSpring& suspensionSpring() const { return suspensionSpring_; }
  void setSuspensionSpring(const JointSpring& s) { suspensionSpring_ = s; }
  float mass() const { return mass_; }  ///< kg, of the wheel (its spin inertia is ½·mass·radius²)
  void setMass(float kg) { mass_ = kg > 0.0f ? kg : mass_; }
  /// N·m·s/rad: the torque that slows the wheel's spin per rad/s of it (bearings and drivetrain).
  float wheelDampingRate() const { return wheelDampingRate_; }
  void setWheelDampingRate(float rate) { wheelDampingRate_ = rate >= 0.0f ? rate : 0.0f; }
  /// The mount point in the wheel object's local space (the wheel's centre at full compression), m.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& local) { center_ = local; }
  const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
  void setForwardFriction(const WheelFrictionCurve& c) { forwardFriction_ = c; }
  const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
  void setSidewaysFriction(const WheelFrictionCurve& c) { sidewaysFriction_ = c; }

  // --- inputs (held until changed) ---
  float motorTorque() const { return motorTorque_; }
  void setMotorTorque(float nm) { motorTorque_ = nm; }  ///< N·m, positive drives forward
  float brakeTorque() const { return brakeTorque_; }
  void setBrakeTorque(float nm) { brakeTorque_ = nm > 0.0f ? nm : 0.0f; }  ///< N·m, not negative
  float steerAngle() const { return steerAngle_; }
  void setSteerAngle(float degrees) { steerAngle_ = degrees; }  ///< degrees about the wheel's up, positive right

  // --- readings (from the last physics step) ---
  /// Revolutions per minute, positive rolling forward.
  float rpm() const { return rpm_; }
  bool isGrounded() const { return grounded_; }
  /// False (and `hit` untouched) while the wheel is in the air.
  bool getGroundHit(WheelHit& hit) const;
  /// m, how far the suspension is pushed up from full extension (0 in the air).
  float compression() const { return grounded_ ? compression_ : 0.0f; }
  /// The visible wheel: at the suspension's position, steered and spun.
  Pose worldPose() const;
  /// The Body it pushes: the nearest enabled Body on its object's parents (or its own object), nullptr when none.
  Body* attachedBody() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct physics::detail::WorldImpl;

  // Scene-file fields.
  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  JointSpring suspensionSpring_{35000.0f, 4500.0f, 0.0f};
  float mass_ = 20.0f;
  float wheelDampingRate_ = 0.25f;
  Vec3 center_;
  WheelFrictionCurve forwardFriction_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque_ = 0.0f;
  float brakeTorque_ = 0.0f;
  float steerAngle_ = 0.0f;

  // State the physics step keeps.
  float angularVelocity_ = 0.0f;  // rad/s of the spin
  float spinAngle_ = 0.0f;        // degrees, for the visible wheel
  float rpm_ = 0.0f;
  float compression_ = 0.0f;  // m
  bool grounded_ = false;
  WheelHit hit_;
  float heldForward_ = 0.0f;  // N·s, the tyre's and brake's impulses of the last step (the solver's first guess)
  float heldSideways_ = 0.0f;
  float heldBrake_ = 0.0f;  // N·m·s
  bool registered_ = false;
};

}  // namespace qm
