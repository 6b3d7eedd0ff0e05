#pragma once
// One wheel of a road car, on the object that carries its wheel collider (a child of the car). Each physics step it
// measures how much the wheel slides sideways, spins out and burns out, lowers the tyre's grip accordingly (the
// stiffness of the collider's two friction curves), reports its revolutions and skid to the car, probes the ground
// under it and lays skid marks while it skids.
//
// Units: m, s, m/s, revolutions per minute.
//
// Engine calls: awake (creation: the car and the collider, the friction curves, MaxRpm, the shared skid-trail
// parent), fixedUpdate (each physics step, only while disabledFix is set: grip, revolutions, skid, ground probe,
// skid marks and sound), update (each frame: the visible wheel at the collider's pose).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "engine/physics/WheelCollider.h"

class CarControllerLighto;

class WheelLighto : public qm::Behaviour {
 public:
  bool disabledFix = false;                 ///< false: the wheel does no per-step work and keeps its scene friction
  qm::Ref<qm::GameObject> wheelModel;       ///< the visible wheel; at creation this object moves to its position
  bool steerable = false;                   ///< the controller steers this wheel
  bool powered = false;                     ///< the controller drives this wheel
  float slideThreshold = 10.0f;             ///< sensitivity of the sideways-slide measure
  float sidewaysStiffness = 1.0f;           ///< base stiffness of the sideways curve (from the collider at creation)
  float forwardStiffness = 1.0f;            ///< base stiffness of the forward curve (from the collider at creation)
  qm::WheelFrictionCurve sidewaysFriction;  ///< working copy of the collider's curve, stiffness rewritten each step
  qm::WheelFrictionCurve forwardFriction;   ///< working copy of the collider's curve, stiffness rewritten each step
  float sideSlideFactor = 0.0f, sideSlideFactorTarget = 0.0f;  ///< sideways slide, 0..1
  float spinoutFactor = 0.0f, spinoutFactorTarget = 0.0f;      ///< spin-out, 0..1
  float accelAmount = 0.0f;                                    ///< motor torque ÷ the car's maxTorque
  float burnoutFactor = 0.0f;                                  ///< burnout measure (not clamped)
  float burnoutGrip = 1.0f, spinoutGrip = 1.0f, sideSlideGrip = 1.0f, minGrip = 1.0f;  ///< 1 = full grip
  float springCompression = 0.0f;                                                      ///< 0..1
  float springCompressionGripModifier = 0.0f;                                          ///< (springCompression + 0.6)²
  float burnoutRpm = 0.0f;                                                             ///< rpm of a wheel burning out
  float skidFactorTarget = 0.0f;
  qm::Vec3 relativeVelocity;                 ///< m/s, the body's velocity in the wheel's frame
  float Rpm = 0.0f;                          ///< rpm, with burnout
  float MaxRpm = 0.0f;                       ///< rpm at the car's top speed
  float SkidFactor = 0.0f;                   ///< 0..1
  bool OnGround = true;                      ///< the ground probe hit in the last step
  float suspensionSpringPos = 0.0f;          ///< m from −suspension distance (fully extended) upwards
  qm::Ref<qm::WheelCollider> wheelCollider;  ///< on this object, found at creation
  qm::Ref<CarControllerLighto> car;          ///< on the parent object, found at creation
  float markWidth = 0.22f;                   ///< m, width of the skid mark (the tyre's width)

  static constexpr float kMarkingSkid = 0.2f;  ///< SkidFactor from which the wheel leaves a mark and squeals

  /// The shared parent of the skid marks ("Skid Trails - Detached"), made by the first wheel that finds none.
  static qm::Ref<qm::GameObject> skidTrailsDetachedParent;

 protected:
  void awake() override;
  void fixedUpdate() override;
  void update() override;

 private:
  void groundProbe();
  void markAndSound();
  qm::Vec3 lastMark_;     // where the last mark ended (world)
  qm::Vec3 groundPoint_;  // where the probe met the ground, world
  qm::Vec3 groundNormal_ = qm::Vec3::up();
  bool marking_ = false;  // the last step laid a mark
};
