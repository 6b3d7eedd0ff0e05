#pragma once
// Whether two layers collide under a collision matrix given as one bit mask per layer (bit b of masks[a]). Layers
// outside 0..31 collide with nothing. Shared by the Bullet scene's filters and the contact and trigger events.

#include <array>
#include <cstddef>
#include <cstdint>

namespace qm::physics::detail {

inline bool layersCollide(const std::array<std::uint32_t, 32>& masks, int a, int b) {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && ((masks[static_cast<std::size_t>(a)] >> b) & 1u);
}

}  // namespace qm::physics::detail
