/*
 * Keeps one generator state per process, from which the integer and float helpers draw through
 * next. Each draw advances it, so an extra call shifts every later result for the same seed.
 */
#include "engine/math/Random.h"

namespace qm {
namespace {

// xoshiro128** : small, fast, and the same sequence on every platform and standard library.
struct Xoshiro128 {
  // Must not be all zero, or next would return 0 forever.
  std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};

  static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  std::uint32_t next() {
    const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
  }

  void seed(std::uint64_t v) {
    // splitmix64 spreads any seed (0 included) over the whole state.
    for (auto& word : s) {
      v += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = v;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = static_cast<std::uint32_t>(z ^ (z >> 31));
    }
  }
};

Xoshiro128& generator() {
  static Xoshiro128 g;
  return g;
}

}  // namespace

void Random::seed(std::uint64_t s) { generator().seed(s); }

std::uint32_t Random::next() { return generator().next(); }

int Random::range(int minInclusive, int maxExclusive) {
  // Returns without drawing, so an empty range leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, as the difference of two ints can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Scales the draw to 0..span - 1: 0x80000000 with span 6 gives 3.
  return static_cast<int>(minInclusive + static_cast<std::int64_t>((static_cast<std::uint64_t>(next()) * span) >> 32));
}

// A float holds 24 bits exactly; dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace qm
