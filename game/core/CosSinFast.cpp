#include "game/core/CosSinFast.h"

#include <cmath>

#include "game/core/Config.h"

namespace {

bool filled = false;

// Index of the sample at or below the angle. Written so that NaN and infinities land on a table entry instead of
// an out-of-range conversion.
int sampleIndex(float radians) {
  const float twoPi = Config::TwoPi;
  float r = radians - twoPi * std::floor(radians / twoPi);
  if (r < 0.0f) r = 0.0f;
  if (r > twoPi) r = twoPi;
  const float i = std::floor(r * CosSinFast::mconst);
  if (!(i >= 0.0f)) return 0;
  if (i > CosSinFast::lookupTableSize - 1) return CosSinFast::lookupTableSize - 1;
  return static_cast<int>(i);
}

}  // namespace

void CosSinFast::InitTab() {
  mconst = lookupTableSize / 6.2831855f;
  // The angle is accumulated in single precision, step by step, so the samples sit where the game has always
  // had them (not at the exact i * 2 pi / 1024).
  float a = 0.0f;
  for (int i = 0; i < lookupTableSize; ++i) {
    mSin[i] = static_cast<float>(std::sin(static_cast<double>(a)));
    mCos[i] = static_cast<float>(std::cos(static_cast<double>(a)));
    a += 6.2831855f / lookupTableSize;
  }
  filled = true;
}

float CosSinFast::Sine(float radians) {
  if (!filled) InitTab();
  return mSin[sampleIndex(radians)];
}

float CosSinFast::Cose(float radians) {
  if (!filled) InitTab();
  return mCos[sampleIndex(radians)];
}
