#pragma once
// The controller of a road car: a body on four wheel colliders (each with a WheelLighto on its object, a child of
// the car). Move(steer, accelBrake) is one control step, called once per physics step by the car's driver
// (CarAIControlLighto); it sets the wheels' steering angle, motor torque and brake torque, runs the automatic
// gearbox (whose only outputs are GearNum and RevsFactor, for the engine sound) and pushes the car down with speed.
//
// Units: m, s, m/s, degrees; torques in N·m as the wheel colliders take them.
//
// Engine calls: awake (creation: the wheels, the gear boundaries, smallSpeed and maxReversingSpeed), onEnable (each
// time the car is enabled: the body's centre of mass). Move runs inside the driver's fixedUpdate.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class Body;
}  // namespace qm

class WheelLighto;

/// The less common settings of a car (CarControllerLighto::Advanced).
struct CarControllerLightoAdvanced {
  float burnoutSlipEffect = 0.4f;     ///< forward grip lost at full burnout, 0..1
  float burnoutTendency = 0.2f;       ///< share of the torque range in which a powered wheel burns out; also the
                                      ///< share of top speed that a burning-out wheel spins at
  float spinoutSlipEffect = 0.5f;     ///< grip lost at full spin-out, 0..1
  float sideSlideEffect = 0.5f;       ///< grip lost at full sideways slide, 0..1
  float downForce = 30.0f;            ///< N, down force at full speed
  int numGears = 5;                   ///< at least 1
  float gearDistributionBias = 0.2f;  ///< below 0.5 gears pack towards low speed, above 0.5 towards high speed
  float steeringCorrection = 2.0f;    ///< steering response multiplier while the steering input is 0
  float oppositeLockSteeringCorrection = 4.0f;  ///< multiplier while the input points against the current angle
  float reversingSpeedFactor = 0.3f;            ///< top reversing speed as a share of maxSpeed
  float skidGearLockFactor = 0.1f;              ///< no upshift while AvgSkid is at or above this
  float accelChangeSmoothing = 2.0f;            ///< 1/s, rate of change of AccelInput
  float gearFactorSmoothing = 5.0f;             ///< 1/s, rate at which GearFactor follows its target
  float revRangeBoundary = 0.8f;                ///< boundary between the low and high parts of the revs range
};

class CarControllerLighto : public qm::Behaviour {
 public:
  using Advanced = CarControllerLightoAdvanced;

  // Settings (scene data).
  float maxSteerAngle = 28.0f;           ///< degrees at full input and low speed
  float steeringResponseSpeed = 200.0f;  ///< degrees/s at which the steering angle follows its target
  float maxSpeedSteerAngle = 0.23f;      ///< share of maxSteerAngle left at full speed
  float maxSpeedSteerResponse = 0.5f;    ///< share of steeringResponseSpeed left at full speed
  float maxSpeed = 60.0f;                ///< m/s top forward speed (the traffic rewrites it per waypoint)
  float maxTorque = 35.0f;               ///< N·m motor torque at standstill
  float minTorque = 10.0f;               ///< N·m motor torque just below top speed
  float brakePower = 40.0f;              ///< N·m brake torque at full braking
  float adjustCentreOfMass = 0.25f;      ///< m, centre of mass above the body's origin along its up axis
  Advanced advanced;
  bool preserveDirectionWhileInAir = false;  ///< turn the body along its course while no wheel touches ground

  // Set at creation (awake).
  std::vector<float> gearDistribution;       ///< numGears + 1 speed-factor boundaries, 0 first and 1 last
  std::vector<qm::Ref<WheelLighto>> wheels;  ///< every wheel in the car's children
  float smallSpeed = 0.0f;                   ///< m/s below which the car counts as standing (maxSpeed × 0.05)
  float maxReversingSpeed = 0.0f;            ///< m/s (maxSpeed × reversingSpeedFactor)

  // Run-time state.
  bool immobilized = false;        ///< the accelerate/brake command is replaced by 0
  bool anyOnGround = false;        ///< a wheel touched the ground in the last step
  float curvedSpeedFactor = 0.0f;  ///< 1 − (1 − SpeedFactor)², 0 while reversing
  bool reversing = false;          ///< driven backwards this step
  float targetAccelInput = 0.0f;   ///< the accelerate part of the last command after interpretation

  /// One control step, once per physics step. steerInput −1..1 (positive turns right), accelBrakeInput −1..1
  /// (positive forwards; against the direction of rolling it brakes).
  void Move(float steerInput, float accelBrakeInput);
  void Immobilize() { immobilized = true; }
  void Reset() { immobilized = false; }

  // Readable state.
  int GearNum() const { return gearNum_; }                        ///< 0..NumGears − 1
  float CurrentSpeed() const { return currentSpeed_; }            ///< m/s forward in the body's frame, < 0 backwards
  float CurrentSteerAngle() const { return currentSteerAngle_; }  ///< degrees
  float AccelInput() const { return accelInput_; }                ///< smoothed accelerate command, −1..1
  float BrakeInput() const { return brakeInput_; }                ///< 0..1
  float GearFactor() const { return gearFactor_; }                ///< 0..1 within the current gear
  float AvgPowerWheelRpmFactor() const { return avgPowerWheelRpmFactor_; }  ///< powered wheels' rpm ÷ MaxRpm
  float AvgSkid() const { return avgSkid_; }                                ///< mean wheel SkidFactor, 0..1
  float RevsFactor() const { return revsFactor_; }                          ///< 0..1 engine revolutions, for the sound
  float SpeedFactor() const { return speedFactor_; }  ///< 0..1 of the top (or top reversing) speed
  int NumGears() const { return advanced.numGears; }
  float MaxSpeed() const { return maxSpeed; }
  float MaxTorque() const { return maxTorque; }
  float MaxSteerAngle() const { return maxSteerAngle; }
  float BurnoutSlipEffect() const { return advanced.burnoutSlipEffect; }
  float BurnoutTendency() const { return advanced.burnoutTendency; }
  float SpinoutSlipEffect() const { return advanced.spinoutSlipEffect; }
  float SideSlideEffect() const { return advanced.sideSlideEffect; }

  /// The car's body (on this object), null when missing.
  qm::Body* body() const;

 protected:
  void awake() override;
  void onEnable() override;

 private:
  int gearNum_ = 0;
  float currentSpeed_ = 0.0f;
  float currentSteerAngle_ = 0.0f;
  float accelInput_ = 0.0f;
  float brakeInput_ = 0.0f;
  float gearFactor_ = 0.0f;
  float avgPowerWheelRpmFactor_ = 0.0f;
  float avgSkid_ = 0.0f;
  float revsFactor_ = 0.0f;
  float speedFactor_ = 0.0f;
};
