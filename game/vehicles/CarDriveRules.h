#pragma once
// The arithmetic of the car controller's step, apart from the car: how a command is read, the gear boundaries and
// shifts, the steering angle, the motor torque and the engine revolutions. CarControllerLighto::Move strings them
// together; they are pure, so each rule can be checked on its own.
//
// Units: m/s, degrees, degrees/s, N·m; speed factors and inputs are shares (0..1 or −1..1).

#include <vector>

namespace cardrive {

/// 1 − (1 − x)²: rises fast, then flattens towards 1.
inline float curveFactor(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }

/// The numGears + 1 speed-factor boundaries of the gears (0 first, 1 last); `bias` below 0.5 packs the gears
/// towards low speed, above 0.5 towards high speed, 0.5 spaces them evenly.
std::vector<float> gearBoundaries(int numGears, float bias);

/// The accelerate/brake command as the car reads it against its rolling direction.
struct CommandReading {
  float accel = 0.0f;        ///< what the smoothed accelerate input moves towards, −1..1
  float targetAccel = 0.0f;  ///< the accelerate part kept for reading (targetAccelInput)
  float brake = 0.0f;        ///< 0..1
  bool reversing = false;    ///< driven (or standing) backwards this step
};

/// Forwards while rolling backwards faster than smallSpeed brakes; backwards (or nothing) while rolling forwards
/// faster than smallSpeed brakes; otherwise the command drives, and a command of 0 or less counts as reversing.
CommandReading readCommand(float accelBrake, float currentSpeed, float smallSpeed);

/// The gear after one step's shifts: at most one down (below the gear's lower boundary), then at most one up
/// (above its upper boundary, unless the mean skid is at or above skidLock, and never past the top gear).
int shiftGear(int gear, float speedFactor, const std::vector<float>& boundaries, float avgSkid, float skidLock);

/// The steering settings the angle depends on.
struct SteeringSettings {
  float maxSteerAngle = 28.0f;           ///< degrees
  float steeringResponseSpeed = 200.0f;  ///< degrees/s
  float maxSpeedSteerAngle = 0.23f;
  float maxSpeedSteerResponse = 0.5f;
  float steeringCorrection = 2.0f;
  float oppositeLockSteeringCorrection = 4.0f;
};

/// The angle the wheels steer towards, degrees: full maxSteerAngle at standstill, maxSpeedSteerAngle of it at full
/// (curved) speed.
float steerTargetAngle(const SteeringSettings& s, float curvedSpeedFactor, float steerInput);
/// How fast the angle may move, degrees/s: slower at speed, faster back to centre and faster against opposite lock.
float steerResponse(const SteeringSettings& s, float curvedSpeedFactor, float steerInput, float currentAngle);

/// Motor torque, N·m, for a powered wheel: maxTorque at standstill, falling to minTorque just below top speed and
/// to 0 at it; the fall follows the curved speed factor forwards and the plain one while reversing.
float motorTorque(float maxTorque, float minTorque, float speedFactor, float curvedSpeedFactor, bool reversing,
                  float accelInput);

/// Engine revolutions 0..1 for the sound: each gear sweeps from a low to a high mark by its gear factor.
float revsFactor(int gear, int numGears, float gearFactor, float revRangeBoundary);

}  // namespace cardrive
