/*
 * Blends colours and packs them into 32-bit integers, clamping through clamp01 on both paths.
 */
#include "engine/math/Color.h"

#include "engine/math/Scalar.h"

namespace qm {

Color Color::lerp(const Color& a, const Color& b, float t) {
  t = math::clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::uint32_t Color::toRgba8() const {
  // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128, not 127.
  auto byte = [](float v) { return static_cast<std::uint32_t>(math::clamp01(v) * 255.0f + 0.5f); };
  return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

}  // namespace qm
