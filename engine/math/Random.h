#pragma once
// The game's random numbers: one generator per process, seeded per run (headless runs use a fixed seed, so a run
// is reproducible). Not thread-safe: game thread only.

#include <cstdint>

namespace qm {

class Random {
 public:
  static void seed(std::uint64_t seed);
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float value();
  /// Raw 32 random bits.
  static std::uint32_t next();
};

}  // namespace qm
