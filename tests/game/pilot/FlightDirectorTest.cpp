// The director's forward axis for a speed to hold: a share of whatever top speed applies just now, so that it can
// keep pace with a moving deck inside a slow zone (forwards or backwards) as well as in open flight.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/pilot/FlightDirector.h"
#include "game/pilot/FlightState.h"

namespace {

TEST(FlightDirectorHold, TheForwardAxisIsTheWantedSpeedsShareOfTheTopSpeedThatApplies) {
  struct Row {
    float topSpeed, backwardSpeed;  // m/s at full forward and full reverse
    float wanted;                   // m/s along the nose, already flown (no correction on top)
    float axis;
  };
  const Row rows[] = {
      {39.0f, 11.7f, 19.5f, 0.5f},    // open flight: half of 39
      {15.0f, 15.0f, 7.5f, 0.5f},     // a slow zone: half of 15, not of 39
      {39.0f, 11.7f, -19.5f, -0.5f},  // reversed in open flight: braking on the forward scale
      {15.0f, 15.0f, -15.0f, -1.0f},  // a slow zone's backward cap, the deck's pace at the cap
      {15.0f, 15.0f, 30.0f, 1.0f},    // more than the top speed: full forward, no more
  };
  for (const Row& r : rows) {
    FlightState s;
    s.forward = qm::Vec3::forward();
    s.topSpeed = r.topSpeed;
    s.backwardSpeed = r.backwardSpeed;
    s.velocity = qm::Vec3::forward() * std::min(r.wanted, r.topSpeed);
    StickAxes a;
    FlightDirector::holdVelocity(s, qm::Vec3::forward() * r.wanted, a);
    EXPECT_NEAR(a.vertical, r.axis, 1e-4f) << r.topSpeed << " " << r.wanted;
  }
}

}  // namespace
