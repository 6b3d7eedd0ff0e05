/*
 * Checks Curve evaluation between keys, beyond both ends, and with one key or none.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Curve, EvaluatesBetweenKeysAndHoldsTheEndsOutside) {
  struct Case {
    const char* what;
    Curve curve;
    float t;
    float expected;
  };
  // Rises 5 over 10, a slope of 0.5, so t = 4 gives 2.
  const Curve line = Curve::linear(0, 0, 10, 5);
  // Flat tangents: a smooth step between (0, 0) and (1, 1).
  const Curve ease({{1, 1, 0, 0}, {0, 0, 0, 0}});  // keys out of order on purpose
  // The ease at s = 0.25 is -2/64 + 3/16 = 0.15625; a straight line would give 0.25. An empty
  // curve evaluates to 0.
  const Case cases[] = {
      {"line inside", line, 4, 2},
      {"line at its start", line, 0, 0},
      {"line at its end", line, 10, 5},
      {"line before the first key holds", line, -3, 0},
      {"line after the last key holds", line, 20, 5},
      {"ease at a quarter: -2s^3 + 3s^2", ease, 0.25f, 0.15625f},
      {"ease half way", ease, 0.5f, 0.5f},
      {"no keys", Curve(), 3, 0},
      {"one key is constant", Curve({{2, 7, 1, 1}}), -1, 7},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-6f) << c.what;
}

}  // namespace
}  // namespace qm
