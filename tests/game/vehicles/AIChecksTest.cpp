// The checkpoint group's choice of the point to aim at: the nearest child point to where the vehicle comes from
// (the first on ties), a random child point in random mode or in the last group, either rule at random in mode 2,
// never the group's own place, and the zero vector for a group without child points.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../flight/FlightWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/vehicles/AIChecks.h"

namespace {

class AIChecksTest : public flighttest::FlightWorld {
 protected:
  /// A group at (100, 0, 100) with child points at `points` (world m); with a next group when `withNext`.
  AIChecks& group(const std::vector<qm::Vec3>& points, bool withNext) {
    qm::GameObject& g = world_->createObject("Group");
    g.transform().setPosition(qm::Vec3(100.0f, 0.0f, 100.0f));
    for (const qm::Vec3& p : points) {
      qm::GameObject& c = world_->createObject("Point");
      c.transform().setParent(&g.transform(), false);
      c.transform().setPosition(p);
    }
    auto& checks = g.addComponent<AIChecks>();
    if (withNext) checks.nextId = &world_->createObject("Next").addComponent<AIChecks>();
    return checks;
  }

  /// Every distinct point getGoal gives in 300 draws.
  static std::set<std::vector<float>> draws(const AIChecks& g, int mode, const qm::Vec3& from) {
    std::set<std::vector<float>> seen;
    for (int i = 0; i < 300; ++i) {
      const qm::Vec3 v = g.getGoal(mode, from);
      seen.insert({v.x, v.y, v.z});
    }
    return seen;
  }
};

TEST_F(AIChecksTest, ChoosesTheNearestOrARandomChildPoint) {
  using Points = std::set<std::vector<float>>;
  const std::vector<qm::Vec3> three = {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}};
  struct Case {
    const char* what;
    std::vector<qm::Vec3> points;
    bool withNext;
    int mode;
    qm::Vec3 from;
    Points expected;  // every point that may come, each of them at least once in 300 draws
  };
  const Case cases[] = {
      {"no child point: the zero vector", {}, true, AIChecks::modeNearest, {5, 0, 0}, {{0, 0, 0}}},
      {"nearest, horizontally (the height does not count)",
       three,
       true,
       AIChecks::modeNearest,
       {11, -50, 3},
       {{10, 5, 0}}},
      {"nearest, a tie: the first", three, true, AIChecks::modeNearest, {15, 0, 0}, {{10, 5, 0}}},
      {"nearest in the last group: random",
       three,
       false,
       AIChecks::modeNearest,
       {11, 0, 0},
       {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}}},
      {"random", three, true, AIChecks::modeRandom, {11, 0, 0}, {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}}},
      {"either rule", three, true, AIChecks::modeEither, {21, 0, 0}, {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AIChecks& g = group(c.points, c.withNext);
    EXPECT_EQ(draws(g, c.mode, c.from), c.expected);
    world_->clear();
  }
}

TEST_F(AIChecksTest, EitherRuleTakesTheNearestAboutHalfTheTimeMore) {
  // Mode 2 is nearest or random with even odds: the nearest of three comes 1/2 + 1/2 x 1/3 of the time.
  const AIChecks& g = group({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, true);
  int nearest = 0;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i)
    if (g.getGoal(AIChecks::modeEither, qm::Vec3(19, 0, 0)).x == 20.0f) ++nearest;
  EXPECT_NEAR(static_cast<float>(nearest) / kDraws, 2.0f / 3.0f, 0.04f);
}

}  // namespace
