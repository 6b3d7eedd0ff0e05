#pragma once
// The test pilot's hands: from the helicopter's state and one manoeuvre, the stick axes a player would hold this
// frame. It knows the flight model only as a player does (see HelicopterController): the forward axis sets a speed
// of about 39 m/s per unit and brakes when reversed, the turn axis a yaw rate of up to 0.8 rad/s, strafe pushes
// sideways up to 12 m/s, and the climb axis accelerates up or down (it starts the engine and lifts off when held
// above 0.2 on the ground). The director never moves the helicopter itself.
//
// Manoeuvres (all heights in m, speeds in m/s):
//   TakeOff  climb straight up to `height` above the ground below
//   Cruise   fly to `point` (x, z) at `speed`, `height` above the highest ground ahead; done within `radius`
//   Hover    hold over `point` (x, z) at `height` above the ground there (the winch, a pickup); with `facing`,
//            nose to `face` once close (aiming the rockets)
//   Land     come to a hover over `point`, then sink gently onto it; done once standing still on the ground
//   Ring     fly through `point` (x, y, z, absolute height) along `direction`; done once past it
// A goal over something that moves (a truck's bed, a ferry's deck) carries that thing's `velocity`: the director
// moves the point (and `face`) along it between retargets and flies that velocity on top of its own approach, so a
// hover or a landing keeps station over the moving point. Close in over a moving point the nose turns the way the point
// goes (unless `facing`), because strafing alone cannot keep up with a fast deck. Call steer once per frame; `dt` is
// the frame time in s.

#include <string>

#include "engine/math/Vec3.h"
#include "game/pilot/FlightState.h"
#include "game/pilot/StickAxes.h"

class GroundProbe;

enum class Manoeuvre { TakeOff, Cruise, Hover, Land, Ring };

struct FlightGoal {
  Manoeuvre kind = Manoeuvre::Hover;
  qm::Vec3 point;                            ///< m, world
  qm::Vec3 direction = qm::Vec3::forward();  ///< Ring: the way through (need not be unit)
  float height = 30.0f;                      ///< m above the ground (TakeOff, Cruise, Hover)
  float speed = 30.0f;                       ///< m/s, Cruise and Ring speed
  float radius = 40.0f;                      ///< m, Cruise: close enough to the point
  float altitude = -1e9f;                    ///< m, world; Hover: at least this high once close (a floating star)
  bool facing = false;                       ///< Hover, Land: once close, turn the nose to `face` (to aim)
  qm::Vec3 face;                             ///< m, world
  qm::Vec3 velocity{};                       ///< m/s, world: the point's own motion (horizontal part used)

  static FlightGoal takeOff(float height);
  static FlightGoal cruise(const qm::Vec3& point, float height, float speed);
  static FlightGoal hover(const qm::Vec3& point, float height);
  static FlightGoal land(const qm::Vec3& point);
  static FlightGoal ring(const qm::Vec3& point, const qm::Vec3& direction, float speed);
};

/// How a manoeuvre goes.
enum class ManoeuvreStatus { Flying, Done, Crashed };

class FlightDirector {
 public:
  explicit FlightDirector(const GroundProbe& ground) : ground_(ground) {}

  /// Starts a manoeuvre (forgets the progress of the last one).
  void begin(const FlightGoal& goal);
  const FlightGoal& goal() const { return goal_; }
  /// Moves the manoeuvre's point (a moving target) and keeps its progress; `velocity` (m/s, world) is how the point
  /// moves from now on.
  void retarget(const qm::Vec3& point, const qm::Vec3& velocity = qm::Vec3::zero()) {
    goal_.point = point;
    goal_.velocity = velocity;
  }
  /// The axes for this frame, and the manoeuvre's progress in status().
  StickAxes steer(const FlightState& s, float dt);
  ManoeuvreStatus status() const { return status_; }
  /// Ring: m between the ring's centre and where the helicopter crossed its plane (once done).
  float ringMiss() const { return ringMiss_; }
  /// Hover: m, the horizontal distance from the point (each frame).
  float hoverError() const { return hoverError_; }
  /// A short description of the manoeuvre for the log ("land at (560, 338, 610)").
  std::string describe() const;

  // --- pieces of steering, public for the tests ---
  /// Signed angle in radians from `from` to `to` about world up, positive when `to` is clockwise seen from above
  /// (a right turn), both in the ground plane.
  static float headingError(const qm::Vec3& from, const qm::Vec3& to);
  /// Turn axis to bring the nose to `direction`.
  static float turnTowards(const FlightState& s, const qm::Vec3& direction);
  /// Climb axis for a world height.
  static float climbTo(const FlightState& s, float targetY, float maxUp, float maxDown);
  /// Forward and strafe axes for a horizontal velocity (world, m/s).
  static void holdVelocity(const FlightState& s, const qm::Vec3& wanted, StickAxes& out);

 private:
  StickAxes takeOff(const FlightState& s, float dt);
  StickAxes cruise(const FlightState& s, float dt);
  StickAxes hover(const FlightState& s, float dt, float height, bool settle);
  StickAxes land(const FlightState& s, float dt);
  StickAxes ring(const FlightState& s, float dt);
  /// Height to hold (world) on the way from the helicopter to `to`: the ground ahead plus the clearance; refreshed
  /// a few times a second.
  float cruiseHeight(const FlightState& s, const qm::Vec3& to, float clearance, float dt);

  const GroundProbe& ground_;
  FlightGoal goal_;
  ManoeuvreStatus status_ = ManoeuvreStatus::Flying;
  float cachedHeight_ = 0.0f;
  float probeClock_ = 0.0f;  // s until the ground ahead is probed again
  float stillTime_ = 0.0f;   // s spent standing still on the ground (Land) or steady (TakeOff)
  float ringMiss_ = 0.0f;
  float hoverError_ = 0.0f;
  bool sinking_ = false;      // Land: settled over the point, going down
  bool hasLast_ = false;      // Ring: lastPosition_ holds the last frame's position
  bool ringLinedUp_ = false;  // Ring: the helicopter is behind the ring's plane, on its run in
  qm::Vec3 lastPosition_;
};
