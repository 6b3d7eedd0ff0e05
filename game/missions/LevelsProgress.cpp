#include "game/missions/LevelsProgress.h"

LevelsProgress LevelsProgress::count(const std::vector<OneMission>& catalogue,
                                     const std::function<int(int id)>& bestStars) {
  LevelsProgress p;
  p.tabStar.assign(catalogue.size(), 0);
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const int stars = bestStars ? bestStars(catalogue[i].Id) : 0;
    p.tabStar[i] = stars;
    const bool firstMap = i < static_cast<std::size_t>(kMissionsPerMap);
    int& complete = firstMap ? p.completeMap1 : p.completeMap2;
    if (stars >= 1) ++complete;
    (firstMap ? p.stars1 : p.stars2) += stars;
    // Tested after each entry, as the menu's count always was: a full map stays full however the rest reads.
    if (complete == kMissionsPerMap) (firstMap ? p.map1Complete : p.map2Complete) = true;
  }
  return p;
}
