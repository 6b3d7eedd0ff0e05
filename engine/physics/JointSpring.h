#pragma once
// A spring with a damper, as hinges and wheel suspensions take it.

namespace qm {

/// Hinge: torque = spring·(target − angle) − damper·angular speed, angles in radians: spring in N·m/rad, damper in
/// N·m·s/rad, targetPosition in degrees.
/// Wheel suspension: force = spring·(compression − targetPosition·suspensionDistance) + damper·compression speed,
/// never pulling: spring in N/m, damper in N·s/m, targetPosition a fraction of the travel (0: relaxed at full
/// extension).
struct JointSpring {
  float spring = 0.0f;
  float damper = 0.0f;
  float targetPosition = 0.0f;
};

}  // namespace qm
