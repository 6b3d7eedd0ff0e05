#pragma once
// Sine and cosine by table lookup: 1024 samples over one turn, read without interpolation (steps of 2 pi / 1024,
// about 0.00614 rad). Start-up fills the tables once with InitTab before any flight. Game thread only.

#include <array>

class CosSinFast {
 public:
  CosSinFast() = delete;

  static constexpr int lookupTableSize = 1024;
  static inline std::array<float, lookupTableSize> mSin{};    ///< sin of sample i (i * 2 pi / 1024, summed in floats)
  static inline std::array<float, lookupTableSize> mCos{};    ///< cos of the same samples
  static inline float mconst = lookupTableSize / 6.2831855f;  ///< samples per radian

  /// Fills both tables.
  static void InitTab();
  /// sin(radians) read from the table: the sample at or below the angle wrapped into [0, 2 pi).
  static float Sine(float radians);
  /// cos(radians), the same way.
  static float Cose(float radians);
};
