#pragma once
// The response curves of the flight controls, on "Main Camera". Each maps a stick or tilt magnitude in [0, 1] to
// a command magnitude in [0, 1]; the control dispatcher copies the five it uses when it is created. The defaults
// are straight lines (the command equals the input); a scene may give shaped curves.

#include "engine/core/Behaviour.h"
#include "engine/math/Curve.h"

class ControlSettings : public qm::Behaviour {
 public:
  qm::Curve FORWARD_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);  ///< forward and backward
  qm::Curve TURN_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);     ///< yaw
  qm::Curve STRAFE_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);   ///< sideways
  qm::Curve THRUST_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);   ///< climb and descent
  qm::Curve GYRO_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);     ///< forward and turn from the tilt
  // Kept with the scene data; nothing reads them.
  qm::Curve TURN_CURVE_STICK = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  qm::Curve TURN_CURVE_WHEEL = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  qm::Curve TURN_CURVE_TILT = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
};
