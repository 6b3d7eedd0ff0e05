/*
 * Turns a star count into on or off textures; -1 and 7 both fall outside 0 to 2, so they light all
 * three.
 */
#include "game/missions/StarRow.h"

#include "engine/gui/UIImage.h"

int litStars(int stars) { return stars == 0 || stars == 1 || stars == 2 ? stars : 3; }

int bestStarsId(int id) { return id == 41 ? 1 : id; }

void showStarRow(const std::array<qm::UIImage*, 3>& row, int stars, const qm::TextureAddress& on,
                 const qm::TextureAddress& off) {
  const int lit = litStars(stars);
  for (int i = 0; i < 3; ++i)
    if (row[i]) row[i]->texture = i < lit ? on : off;
}
