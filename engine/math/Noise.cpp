/*
 * Computes repeatable gradient noise. perlinNoise finds the lattice cell around the point, hashes
 * its four corners through a permutation table built on first use, and blends the corner gradients
 * with fade weights.
 */
#include "engine/math/Noise.h"

#include <array>
#include <cmath>

namespace qm::math {
namespace {

// A fixed permutation (generated once from a fixed seed), repeated so lookups never wrap.
const std::array<int, 512>& permutation() {
  static const std::array<int, 512> table = [] {
    std::array<int, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = i;
    unsigned state = 1234567u;
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      // Swapping with an index in 0..i keeps p a permutation of 0..255. The shift discards the low
      // bits, which repeat quickly in such a generator.
      const int j = static_cast<int>((state >> 8) % static_cast<unsigned>(i + 1));
      const int t = p[i];
      p[i] = p[j];
      p[j] = t;
    }
    std::array<int, 512> out{};
    // The largest index used is 255 + 255 + 1 = 511.
    for (int i = 0; i < 512; ++i) out[i] = p[i & 255];
    return out;
  }();
  return table;
}

// Has zero slope at 0 and 1, so neighbouring cells join smoothly.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float perlinNoise(float x, float y) {
  const auto& p = permutation();
  const float fx = std::floor(x), fy = std::floor(y);
  // The mask also wraps negative cells, -1 to 255, so the pattern repeats every 256 units.
  const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  const float xf = x - fx, yf = y - fy;
  const float u = fade(xf), v = fade(yf);
  const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
  const int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  const float x1 = grad(aa, xf, yf) + (grad(ba, xf - 1, yf) - grad(aa, xf, yf)) * u;
  const float x2 = grad(ab, xf, yf - 1) + (grad(bb, xf - 1, yf - 1) - grad(ab, xf, yf - 1)) * u;
  const float n = x1 + (x2 - x1) * v;  // about [-1, 1]
  const float r = n * 0.5f + 0.5f;
  return r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
}

}  // namespace qm::math
