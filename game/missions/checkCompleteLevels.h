#pragma once
// The menu's progress count (on "Managers"): missions with a star and stars earned per map, from the stored best
// results of the catalogue. Recounted when first active and on request (checkArray). Once a map is found complete
// its flag stays set for the rest of the run (the garage reads it).

#include <vector>

#include "engine/core/Behaviour.h"

class checkCompleteLevels : public qm::Behaviour {
 public:
  int completeMap1 = 0;
  int completeMap2 = 0;
  int stars1 = 0;
  int stars2 = 0;
  std::vector<int> tabStar;  ///< best stars per catalogue position

  static inline bool map1Complete = false;  ///< all 20 missions of map 1 have a star (never cleared)
  static inline bool map2Complete = false;

  /// Recounts from the store ("mission_" + id of each catalogue record).
  void checkArray();

 protected:
  void start() override;
};

/// A marker that triggers the recount of the "Managers" count when it first becomes active.
class checkMapComplete : public qm::Behaviour {
 protected:
  void start() override;
};
