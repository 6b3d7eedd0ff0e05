#pragma once
// How far the player is on each map: how many of its 20 missions have at least one star and how many mission stars
// it has earned. The catalogue's first 20 positions are map 1's missions, the positions from 20 on map 2's. Pure:
// the best stars of a mission come from the caller (the store's "mission_" + id in the game).

#include <functional>
#include <vector>

#include "game/missions/OneMission.h"

struct LevelsProgress {
  static constexpr int kMissionsPerMap = 20;

  int completeMap1 = 0;       ///< map 1 missions with at least one star
  int completeMap2 = 0;       ///< the same on map 2
  int stars1 = 0;             ///< mission stars earned on map 1
  int stars2 = 0;             ///< on map 2
  std::vector<int> tabStar;   ///< best stars per catalogue position
  bool map1Complete = false;  ///< all 20 missions of map 1 have a star
  bool map2Complete = false;

  /// Counts the catalogue in order; `bestStars(id)` is a mission's best result (0 when never won).
  static LevelsProgress count(const std::vector<OneMission>& catalogue, const std::function<int(int id)>& bestStars);
};
