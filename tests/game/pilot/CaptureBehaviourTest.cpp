// The test pilot's geometry for the capture chases: where it holds over a fleeing car and where it stands off so
// that the spotlight meets the ground under the truck.
#include <gtest/gtest.h>

#include <cmath>

#include "game/pilot/CaptureBehaviour.h"

namespace {

TEST(CaptureBehaviour, TheChaseLeadsTheCarByItsGroundSpeedUpToALimit) {
  struct Case {
    const char* what;
    qm::Vec3 velocity;  // m/s
    qm::Vec3 expected;  // the hover point for a car at (100, 50, 200) and a lead of 2 s
  };
  const Case cases[] = {
      {"standing still: over the car", {0, 0, 0}, {100, 50, 200}},
      {"10 m/s east: 20 m ahead", {10, 0, 0}, {120, 50, 200}},
      {"climbing a hill: only the ground speed leads", {0, 4, -10}, {100, 50, 180}},
      {"45 m/s north: held to the longest lead", {0, 0, 45}, {100, 50, 200 + capturepilot::kChaseLeadMax}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qm::Vec3 p = capturepilot::leadPoint({100, 50, 200}, c.velocity, 2.0f);
    EXPECT_NEAR(qm::Vec3::distance(p, c.expected), 0.0f, 1e-3f);
  }
}

TEST(CaptureBehaviour, TheSpotlightStandOffIsWhereItsBeamMeetsTheGroundUnderTheTruck) {
  const float reach = 25.0f / std::tan(24.0f * 3.14159265f / 180.0f);  // about 56 m
  struct Case {
    const char* what;
    qm::Vec3 from;
    qm::Vec3 expected;  // for a truck at (0, 40, 0)
  };
  const Case cases[] = {
      {"coming from the north", {0, 90, 300}, {0, 40, reach}},
      {"coming from the west", {-80, 60, 0}, {-reach, 40, 0}},
      {"right over it: off to the south", {0, 80, 0}, {0, 40, -reach}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qm::Vec3 p = capturepilot::spotStandOff(c.from, {0, 40, 0}, 25.0f, 24.0f);
    EXPECT_NEAR(qm::Vec3::distance(p, c.expected), 0.0f, 1e-3f);
  }
}

}  // namespace
