// The intro shot's clock: a tap ends it only once more than two seconds have passed, and it ends by itself only
// past its mission's limit.
#include <gtest/gtest.h>

#include "game/missions/MissionIntro.h"

namespace {

TEST(MissionIntro, ATapEndsTheShotAfterTwoSecondsAndTheLimitEndsItUntapped) {
  struct Case {
    float limit, elapsed;
    bool tapped, ends;
  };
  const Case cases[] = {
      {10.0f, 1.9f, true, false},    // a tap too early is ignored
      {10.0f, 2.0f, true, false},    // at exactly two seconds, still too early
      {10.0f, 2.1f, true, true},     // a tap past two seconds ends it
      {10.0f, 9.9f, false, false},   // untapped, inside the limit
      {10.0f, 10.0f, false, false},  // at the limit itself, still running
      {10.0f, 10.1f, false, true},   // past the limit, it ends by itself
      {12.0f, 11.0f, false, false},  // a 12 s mission still runs at 11 s
      {12.0f, 12.1f, false, true},   // and ends past 12 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", " << c.elapsed << " s, tapped " << c.tapped);
    EXPECT_EQ(MissionIntro{c.limit}.endsAt(c.elapsed, c.tapped), c.ends);
  }
}

}  // namespace
