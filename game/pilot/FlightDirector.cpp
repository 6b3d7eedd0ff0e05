#include "game/pilot/FlightDirector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/math/Scalar.h"
#include "game/pilot/GroundProbe.h"

using qm::math::clamp;

namespace {

// What the flight model gives per unit of axis (HelicopterController's defaults), and what the director keeps to.
constexpr float kTopSpeed = 39.0f;            // m/s of forward speed per unit of the forward axis
constexpr float kCruiseClearance = 28.0f;     // m above the highest ground along the way to a far hover point
constexpr float kClearBeforeLeaving = 14.0f;  // m above the ground before flying off to a far hover point
constexpr float kSlowTurnSpeed = 12.0f;       // m/s while the nose is far off the way
constexpr float kHoverApproach = 8.0f;        // m/s, top speed of the last metres to a hover point
constexpr float kLandHeight = 8.0f;           // m above the pad where the landing settles before it sinks
constexpr float kSettleRadius = 1.5f;         // m off the pad's centre at which the sink starts
constexpr float kAbortRadius = 4.0f;          // m off the centre that stops the sink and settles again
constexpr float kStillToLand = 1.0f;          // s standing still on the ground before a landing counts
constexpr float kProbeEvery = 0.25f;          // s between probes of the ground ahead
constexpr float kProbeAhead = 300.0f;         // m of the way ahead that the cruise height clears
constexpr float kProbeStep = 15.0f;           // m between probes along the way
constexpr float kMovingPoint = 2.0f;          // m/s: a point moving faster than this is kept nose first

qm::Vec3 flat(const qm::Vec3& v) { return {v.x, 0.0f, v.z}; }

float headingOf(const qm::Vec3& v) { return std::atan2(v.x, v.z); }

}  // namespace

FlightGoal FlightGoal::takeOff(float height) {
  FlightGoal g;
  g.kind = Manoeuvre::TakeOff;
  g.height = height;
  return g;
}

FlightGoal FlightGoal::cruise(const qm::Vec3& point, float height, float speed) {
  FlightGoal g;
  g.kind = Manoeuvre::Cruise;
  g.point = point;
  g.height = height;
  g.speed = speed;
  return g;
}

FlightGoal FlightGoal::hover(const qm::Vec3& point, float height) {
  FlightGoal g;
  g.kind = Manoeuvre::Hover;
  g.point = point;
  g.height = height;
  return g;
}

FlightGoal FlightGoal::land(const qm::Vec3& point) {
  FlightGoal g;
  g.kind = Manoeuvre::Land;
  g.point = point;
  return g;
}

FlightGoal FlightGoal::ring(const qm::Vec3& point, const qm::Vec3& direction, float speed) {
  FlightGoal g;
  g.kind = Manoeuvre::Ring;
  g.point = point;
  g.direction = direction;
  g.speed = speed;
  return g;
}

void FlightDirector::begin(const FlightGoal& goal) {
  goal_ = goal;
  status_ = ManoeuvreStatus::Flying;
  probeClock_ = 0.0f;
  stillTime_ = 0.0f;
  ringMiss_ = 0.0f;
  hoverError_ = 0.0f;
  sinking_ = false;
  hasLast_ = false;
  ringLinedUp_ = false;
}

std::string FlightDirector::describe() const {
  static constexpr const char* kNames[] = {"take off", "cruise", "hover", "land", "ring"};
  char text[160];
  std::snprintf(text, sizeof text, "%s at (%.0f, %.0f, %.0f)", kNames[static_cast<int>(goal_.kind)], goal_.point.x,
                goal_.point.y, goal_.point.z);
  return goal_.kind == Manoeuvre::TakeOff ? std::string("take off to ") + std::to_string(int(goal_.height)) + " m"
                                          : std::string(text);
}

float FlightDirector::headingError(const qm::Vec3& from, const qm::Vec3& to) {
  float e = headingOf(to) - headingOf(from);
  while (e > qm::math::kPi) e -= 2.0f * qm::math::kPi;
  while (e < -qm::math::kPi) e += 2.0f * qm::math::kPi;
  return e;
}

float FlightDirector::turnTowards(const FlightState& s, const qm::Vec3& direction) {
  if (flat(direction).sqrLength() < 1e-6f) return 0.0f;
  // The yaw rate follows the axis (0.8 rad/s per unit), so a proportional axis closes the angle smoothly.
  return clamp(1.5f * headingError(s.forward, direction), -1.0f, 1.0f);
}

float FlightDirector::climbTo(const FlightState& s, float targetY, float maxUp, float maxDown) {
  const float wanted = clamp(0.5f * (targetY - s.position.y), -maxDown, maxUp);
  // Against the body's drag a steady climb needs about 0.07 of axis per m/s.
  return clamp(0.07f * wanted + 0.3f * (wanted - s.velocity.y), -1.0f, 1.0f);
}

void FlightDirector::holdVelocity(const FlightState& s, const qm::Vec3& wanted, StickAxes& out) {
  const qm::Vec3 f = s.forward, r = s.right();
  const float wf = qm::Vec3::dot(wanted, f), wr = qm::Vec3::dot(wanted, r);
  const float vf = qm::Vec3::dot(s.velocity, f), vr = qm::Vec3::dot(s.velocity, r);
  // Forward: the axis sets the speed the model accelerates to; a reversed axis brakes. Strafe only accelerates,
  // so it needs the feedback term to stop.
  out.vertical = clamp(wf / kTopSpeed + 0.06f * (wf - vf), -1.0f, 1.0f);
  out.horizontal2 = clamp(0.04f * wr + 0.12f * (wr - vr), -1.0f, 1.0f);
}

float FlightDirector::cruiseHeight(const FlightState& s, const qm::Vec3& to, float clearance, float dt) {
  probeClock_ -= dt;
  if (probeClock_ <= 0.0f) {
    probeClock_ = kProbeEvery;
    qm::Vec3 way = flat(to - s.position);
    const float length = way.length();
    const qm::Vec3 ahead = length > kProbeAhead ? s.position + way * (kProbeAhead / length) : to;
    // The way ahead and a little to either side of where the helicopter is now (it may be turning).
    cachedHeight_ = std::max(ground_.highestAlong(s.position, ahead, kProbeStep),
                             ground_.surfaceHeight(s.position.x + s.velocity.x, s.position.z + s.velocity.z)) +
                    clearance;
  }
  return cachedHeight_;
}

StickAxes FlightDirector::steer(const FlightState& s, float dt) {
  if (s.crashed) {
    status_ = ManoeuvreStatus::Crashed;
    return {};
  }
  if (status_ == ManoeuvreStatus::Done && goal_.kind == Manoeuvre::Land) return {};
  // A moving point goes on moving between retargets (a behaviour may look its target up less often than each frame).
  goal_.point += goal_.velocity * dt;
  goal_.face += goal_.velocity * dt;
  switch (goal_.kind) {
    case Manoeuvre::TakeOff: return takeOff(s, dt);
    case Manoeuvre::Cruise: return cruise(s, dt);
    case Manoeuvre::Hover: return hover(s, dt, goal_.height, false);
    case Manoeuvre::Land: return land(s, dt);
    case Manoeuvre::Ring: return ring(s, dt);
  }
  return {};
}

StickAxes FlightDirector::takeOff(const FlightState& s, float) {
  StickAxes a;
  if (s.onGround) {
    // Held above 0.2 the climb axis starts the engine, then lifts off once it idles.
    a.vertical2 = 1.0f;
    return a;
  }
  const float target = ground_.surfaceHeight(s.position.x, s.position.z) + goal_.height;
  a.vertical2 = climbTo(s, target, 8.0f, 3.0f);
  holdVelocity(s, qm::Vec3::zero(), a);
  if (s.position.y > target - 2.0f) status_ = ManoeuvreStatus::Done;
  return a;
}

StickAxes FlightDirector::cruise(const FlightState& s, float dt) {
  StickAxes a;
  if (s.onGround) {
    a.vertical2 = 1.0f;
    return a;
  }
  const qm::Vec3 way = flat(goal_.point - s.position);
  const float distance = way.length();
  if (distance < goal_.radius) status_ = ManoeuvreStatus::Done;
  const qm::Vec3 dir = distance > 1e-3f ? way * (1.0f / distance) : s.forward;
  const float target = cruiseHeight(s, goal_.point, goal_.height, dt);
  float speed = goal_.speed;
  // Turn tight before speeding off, and climb before a slope rather than into it.
  const float off = std::fabs(headingError(s.forward, dir));
  if (off > 0.6f) speed = std::min(speed, kSlowTurnSpeed);
  const float below = target - s.position.y;
  if (below > 10.0f) speed = std::min(speed, std::max(4.0f, goal_.speed - 2.0f * below));
  const qm::Vec3 wanted = dir * speed + flat(goal_.velocity);
  a.horizontal = turnTowards(s, wanted);
  holdVelocity(s, wanted, a);
  a.vertical2 = climbTo(s, target, 10.0f, 6.0f);
  return a;
}

StickAxes FlightDirector::hover(const FlightState& s, float dt, float height, bool settle) {
  StickAxes a;
  if (s.onGround) {
    a.vertical2 = 1.0f;
    return a;
  }
  const qm::Vec3 off = flat(goal_.point - s.position);
  const float distance = off.length();
  hoverError_ = distance;
  const qm::Vec3 dir = distance > 1e-3f ? off * (1.0f / distance) : qm::Vec3::zero();
  const qm::Vec3 carried = flat(goal_.velocity);
  // Far off it is a short cruise nose first; close in the nose stays put and the helicopter slides over.
  if (distance > 40.0f) {
    // Low over the ground (just off a pad, or at the winch's hover over a hillside), a turn or a tilt could put the
    // rotor into the slope: it climbs straight up first.
    if (s.position.y - ground_.surfaceHeight(s.position.x, s.position.z) < kClearBeforeLeaving) {
      holdVelocity(s, qm::Vec3::zero(), a);
      a.vertical2 = climbTo(s, s.position.y + 10.0f, 6.0f, 0.0f);
      return a;
    }
    // Towards a moving point the closing speed comes on top of the point's own: that keeps the bearing and meets it.
    const qm::Vec3 wanted = dir * std::min(goal_.speed, 0.4f * distance) + carried;
    a.horizontal = turnTowards(s, wanted);
    // On the way, well clear of the treetops and roofs along the line (slim trees can fall between the probes).
    const float ground = cruiseHeight(s, goal_.point, std::max(height, kCruiseClearance), dt);
    holdVelocity(s, wanted, a);
    a.vertical2 =
        climbTo(s, std::max(ground, ground_.surfaceHeight(goal_.point.x, goal_.point.z) + height), 8.0f, 4.0f);
    return a;
  }
  holdVelocity(s, dir * std::min(kHoverApproach, 0.4f * distance) + carried, a);
  if (goal_.facing)
    a.horizontal = turnTowards(s, goal_.face - s.position);
  else if (carried.sqrLength() > kMovingPoint * kMovingPoint)
    a.horizontal = turnTowards(s, carried);
  const float ground =
      std::max(ground_.surfaceHeight(goal_.point.x, goal_.point.z), ground_.surfaceHeight(s.position.x, s.position.z));
  const float wantedY = std::max(ground + height, goal_.altitude);
  a.vertical2 = climbTo(s, wantedY, 6.0f, 3.0f);
  if (settle && distance < kSettleRadius && flat(s.velocity - carried).length() < 0.8f &&
      std::fabs(s.position.y - wantedY) < 2.0f)
    status_ = ManoeuvreStatus::Done;
  return a;
}

StickAxes FlightDirector::land(const FlightState& s, float dt) {
  if (s.onGround && (sinking_ || stillTime_ > 0.0f)) {
    // Down: hands off, so the engine winds down and nothing lifts it again.
    stillTime_ += dt;
    if (stillTime_ >= kStillToLand) status_ = ManoeuvreStatus::Done;
    return {};
  }
  if (!sinking_) {
    const StickAxes a = hover(s, dt, kLandHeight, true);
    if (status_ == ManoeuvreStatus::Done) {
      status_ = ManoeuvreStatus::Flying;
      sinking_ = true;
    }
    return a;
  }
  StickAxes a;
  const qm::Vec3 off = flat(goal_.point - s.position);
  const float distance = off.length();
  hoverError_ = distance;
  if (distance > kAbortRadius) {
    sinking_ = false;
    return hover(s, dt, kLandHeight, true);
  }
  holdVelocity(s, off * 0.4f + flat(goal_.velocity), a);
  if (!goal_.facing && flat(goal_.velocity).sqrLength() > kMovingPoint * kMovingPoint)
    a.horizontal = turnTowards(s, goal_.velocity);
  else if (goal_.facing)
    a.horizontal = turnTowards(s, goal_.face - s.position);
  const float above = s.position.y - ground_.surfaceHeight(goal_.point.x, goal_.point.z);
  const float wanted = above > 4.0f ? -2.5f : -1.5f;
  // Kept below 0.2: a climb axis above it refuses the touchdown.
  a.vertical2 = clamp(0.07f * wanted + 0.3f * (wanted - s.velocity.y), -1.0f, 0.15f);
  return a;
}

namespace {
constexpr float kRingRunIn = 60.0f;  // m: a ring is flown at from this far behind its plane, lined up with it
}  // namespace

StickAxes FlightDirector::ring(const FlightState& s, float dt) {
  StickAxes a;
  if (s.onGround) {
    a.vertical2 = 1.0f;
    return a;
  }
  qm::Vec3 d = flat(goal_.direction);
  d = d.sqrLength() > 1e-6f ? d.normalized() : s.forward;
  const float along = qm::Vec3::dot(flat(s.position - goal_.point), d);
  // A ring that is beside, close ahead of or behind the helicopter (the course's first ring next to the start pad,
  // a ring after a wide turn) is not flown at head-on: the run in starts from a point well behind its plane.
  if (!ringLinedUp_) {
    const float side = (flat(s.position - goal_.point) - d * along).length();
    if (along < -kRingRunIn * 0.6f && side < 0.5f * -along) {
      ringLinedUp_ = true;
    } else {
      const qm::Vec3 entry = goal_.point - d * kRingRunIn;
      const qm::Vec3 way = flat(entry - s.position);
      if (way.length() < 12.0f) {
        ringLinedUp_ = true;
      } else {
        const qm::Vec3 dir = way.normalized();
        const float speed = std::fabs(headingError(s.forward, dir)) > 0.6f ? kSlowTurnSpeed : goal_.speed;
        a.horizontal = turnTowards(s, dir);
        holdVelocity(s, dir * std::min(speed, 0.5f * way.length() + 4.0f), a);
        a.vertical2 = climbTo(s, std::max(goal_.point.y, cruiseHeight(s, entry, 20.0f, dt)), 8.0f, 5.0f);
        hasLast_ = false;
        return a;
      }
    }
  }
  if (hasLast_ && along >= 0.0f && status_ == ManoeuvreStatus::Flying) {
    // Where the path crossed the ring's plane, between the last frame and this one.
    const float before = qm::Vec3::dot(flat(lastPosition_ - goal_.point), d);
    const float t = before < 0.0f ? -before / (along - before) : 0.0f;
    const qm::Vec3 crossing = lastPosition_ + (s.position - lastPosition_) * t;
    ringMiss_ = (crossing - goal_.point).length();
    status_ = ManoeuvreStatus::Done;
  }
  lastPosition_ = s.position;
  hasLast_ = true;
  // Pure pursuit of a point on the line through the ring, some way ahead of the helicopter's foot on it.
  const float lead = std::max(20.0f, 0.8f * s.horizontalSpeed());
  const qm::Vec3 carrot = flat(goal_.point) + d * (along + lead);
  const qm::Vec3 way = flat(carrot - s.position);
  const qm::Vec3 dir = way.sqrLength() > 1e-6f ? way.normalized() : d;
  float speed = goal_.speed;
  if (std::fabs(headingError(s.forward, dir)) > 0.6f) speed = std::min(speed, kSlowTurnSpeed);
  a.horizontal = turnTowards(s, dir);
  holdVelocity(s, dir * speed, a);
  float target = goal_.point.y;
  if (along < -150.0f) target = std::max(target, cruiseHeight(s, goal_.point, 25.0f, dt));
  a.vertical2 = climbTo(s, target, 8.0f, 5.0f);
  return a;
}
