// What the test pilot reads from the command line and a flight plan, and the steering sign it turns with.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/pilot/AutopilotSetup.h"
#include "game/pilot/FlightDirector.h"
#include "game/pilot/FlightPlan.h"

namespace {

TEST(PilotParsing, MissionIds) {
  struct Row {
    const char* text;
    bool ok;
    int id;
  };
  const Row rows[] = {
      {"1", true, 1},                      // the first
      {"41", true, 41},                    // the last
      {"0", false, 0},                     // below
      {"42", false, 0},                    // above
      {"", false, 0},                      // empty
      {"4.0", false, 0},                   // not whole
      {"4 ", false, 0},                    // trailing junk
      {"99999999999999999999", false, 0},  // overflows
  };
  for (const Row& r : rows) {
    int id = 0;
    std::string error;
    EXPECT_EQ(autopilot::parseMissionId(r.text, id, error), r.ok) << "'" << r.text << "'";
    if (r.ok) {
      EXPECT_EQ(id, r.id);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  EXPECT_EQ(autopilot::sceneOfMission(20), "FreeFlight1");
  EXPECT_EQ(autopilot::sceneOfMission(21), "FreeFlight2");
}

TEST(PilotParsing, FlightPlans) {
  struct Row {
    const char* text;
    const char* error;  // empty: parses
  };
  const Row rows[] = {
      {"takeoff 30\ncruise SummitPad 35 32\nland SummitPad\n", ""},
      {"hover 10,-20 15 5   # coordinates without a height\n", ""},
      {"ring 1,90,2 -1,0,0 25\n", ""},
      {"takeoff 1\n", "p:1: expected: takeoff"},                                    // below 2 m
      {"\ncruise SummitPad 35 50\n", "p:2: expected: cruise"},                      // faster than the helicopter flies
      {"land 1,2,3,4\n", "p:1: expected: land"},                                    // four coordinates
      {"land 1,\n", "p:1: expected: land"},                                         // a dangling comma
      {"ring A 0,1,0 20\n", "p:1: a ring's direction must point somewhere level"},  // straight up
      {"hover A 10 nan\n", "p:1: expected: hover"},                                 // not a number
      {"loop A\n", "p:1: unknown leg 'loop'"},
      {"   \n# only a note\n", "p: the plan has no leg"},
  };
  for (const Row& r : rows) {
    std::vector<PlanLeg> legs;
    std::string error;
    const bool ok = parseFlightPlan(r.text, "p", legs, error);
    EXPECT_EQ(ok, std::string(r.error).empty()) << r.text << error;
    if (!ok) {
      EXPECT_EQ(error.rfind(r.error, 0), 0u) << error;
    }
  }
  std::vector<PlanLeg> legs;
  std::string error;
  ASSERT_TRUE(parseFlightPlan("hover 10,-20 15 5\nring 1,90,2 -1,0,0 25\n", "p", legs, error));
  EXPECT_EQ(legs[0].point.x, 10.0f);
  EXPECT_EQ(legs[0].point.z, -20.0f);
  EXPECT_FALSE(legs[0].hasHeight);
  EXPECT_TRUE(legs[1].hasHeight);
  EXPECT_EQ(legs[1].point.y, 90.0f);
  EXPECT_EQ(legs[1].direction.x, -1.0f);
}

TEST(PilotParsing, TurnsTheShortWayTowardsTheTarget) {
  // Nose north (+z); the turn axis is positive for a right turn, which brings the nose towards +x (east).
  struct Row {
    qm::Vec3 to;
    float sign;  // of the turn axis
  };
  const Row rows[] = {
      {{1, 0, 0}, 1.0f},     // east: right
      {{-1, 0, 0}, -1.0f},   // west: left
      {{1, 0, -1}, 1.0f},    // behind on the right: right, not round the long way
      {{-1, 0, -1}, -1.0f},  // behind on the left: left
      {{0, 0, 1}, 0.0f},     // dead ahead: none
  };
  FlightState s;
  s.forward = qm::Vec3::forward();
  for (const Row& r : rows) {
    const float axis = FlightDirector::turnTowards(s, r.to);
    EXPECT_EQ(axis > 0.01f ? 1.0f : axis < -0.01f ? -1.0f : 0.0f, r.sign) << r.to.x << "," << r.to.z;
  }
}

}  // namespace
