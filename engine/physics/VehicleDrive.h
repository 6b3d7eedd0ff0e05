#pragma once
// A driven vehicle: turns throttle, steering and brake inputs into the motor torque, steering angle and brake torque
// of the WheelColliders among its object's children (the object carries the vehicle's Body).
//
//   drive->setInputs(1.0f, -0.3f, 0.0f);  // full throttle, a little to the left
//
// Steered wheels are those whose mount lies in front of the body's centre of mass (along the vehicle's +z); powered
// wheels are chosen by poweredWheels. Inputs hold until the next setInputs (an AI driver calls it every fixed step).
// Wheels added later are found at the next setInputs.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/WheelCollider.h"

namespace qm {

template <class T>
class TypeBuilder;

/// Which wheels the motor drives.
enum class DriveWheels { All = 0, Front = 1, Rear = 2 };

class VehicleDrive final : public Component {
 public:
  static void describe(TypeBuilder<VehicleDrive>& type);

  /// throttle −1..1 (negative drives backwards), steering −1..1 (positive right), brake 0..1; clamped.
  void setInputs(float throttle, float steering, float brake);
  float throttle() const { return throttle_; }
  float steering() const { return steering_; }
  float brake() const { return brake_; }

  // --- settings (take effect at the next setInputs) ---
  float maxMotorTorque() const { return maxMotorTorque_; }
  void setMaxMotorTorque(float nm) { maxMotorTorque_ = nm; }  ///< N·m per powered wheel at full throttle
  float maxBrakeTorque() const { return maxBrakeTorque_; }
  void setMaxBrakeTorque(float nm) { maxBrakeTorque_ = nm; }  ///< N·m per wheel at full brake
  float maxSteerAngle() const { return maxSteerAngle_; }
  void setMaxSteerAngle(float degrees) {
    maxSteerAngle_ = degrees;
  }  ///< degrees of the steered wheels at full steering
  DriveWheels poweredWheels() const { return static_cast<DriveWheels>(poweredWheels_); }
  void setPoweredWheels(DriveWheels w) { poweredWheels_ = static_cast<int>(w); }

  /// The wheels it drives, as last found (in instance-id order).
  const std::vector<Ref<WheelCollider>>& wheels() const { return wheels_; }

 private:
  void findWheels();
  // Scene-file fields.
  float maxMotorTorque_ = 400.0f;
  float maxBrakeTorque_ = 1500.0f;
  float maxSteerAngle_ = 30.0f;
  int poweredWheels_ = static_cast<int>(DriveWheels::All);
  float throttle_ = 0.0f;
  float steering_ = 0.0f;
  float brake_ = 0.0f;
  std::vector<Ref<WheelCollider>> wheels_;
};

}  // namespace qm
