#pragma once
// The row of three star pictures on the briefing and the win screen, and where a mission's best result is kept.

#include <array>

#include "engine/core/AssetAddress.h"

namespace qm {
class UIImage;
}

/// Lights the first `stars` of the three pictures with `on` and the rest with `off`; 0, 1 and 2 light that many,
/// any other value (3, or a stored value out of range) lights all three. Missing pictures are skipped.
void showStarRow(const std::array<qm::UIImage*, 3>& row, int stars, const qm::TextureAddress& on,
                 const qm::TextureAddress& off);

/// The number of lit stars showStarRow draws for `stars`.
int litStars(int stars);

/// The id whose "mission_" key holds mission `id`'s best stars: the map 2 tutorial (41) shares the tutorial's (1).
int bestStarsId(int id);
