#pragma once

namespace qm::math {

/// Smooth 2-D gradient noise, about [0, 1] (0.5 on integer lattice points). Same values on every run.
float perlinNoise(float x, float y);

}  // namespace qm::math
