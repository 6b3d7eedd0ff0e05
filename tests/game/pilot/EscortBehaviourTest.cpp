// The test pilot's follow of a moving vehicle: where it hovers behind a vehicle on its way, and short of one at rest.
#include <gtest/gtest.h>

#include "game/pilot/EscortBehaviour.h"

namespace {

TEST(EscortBehaviour, TheHoverTrailsAMovingVehicleAndWaitsShortOfOneAtRest) {
  using escortpilot::kTrail;
  struct Row {
    qm::Vec3 at, velocity, from;
    qm::Vec3 point;  // x and z of the hover point; its y is 8 m over the vehicle
    const char* what;
  };
  const Row rows[] = {
      {{100, 50, 0}, {0, 0, 12}, {0, 60, 0}, {100, 58, -kTrail}, "heading north: behind it, wherever the pilot is"},
      {{0, 50, 0}, {-9, 3, 0}, {0, 60, 300}, {kTrail, 58, 0}, "heading west while climbing: the climb is no way"},
      {{0, 20, 0},
       {0, 0, 0.5f},
       {300, 40, 400},
       {0.6f * kTrail, 28, 0.8f * kTrail},
       "crawling: short of it, on "
       "the pilot's side"},
      {{0, 20, 0}, {}, {3, 40, 4}, {3, 28, 4}, "at rest and the pilot already close: it holds where it is"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const qm::Vec3 p = escortpilot::followPoint(r.at, r.velocity, r.from, 8.0f);
    EXPECT_NEAR(p.x, r.point.x, 1e-3f);
    EXPECT_NEAR(p.y, r.point.y, 1e-3f);
    EXPECT_NEAR(p.z, r.point.z, 1e-3f);
  }
}

}  // namespace
