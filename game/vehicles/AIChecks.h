#pragma once
// A checkpoint group: a point with child points, and the next group of the chain. Checkpoint cars, boats and the
// routes of the missions drive from group to group; in each group they aim at one of the child points, chosen at
// random or nearest to where they come from.
//
// Units: m.
//
// Engine calls: awake (creation: the points).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

class AIChecks : public qm::Behaviour {
 public:
  /// The point choice of getGoal.
  static constexpr int modeRandom = 0;
  static constexpr int modeNearest = 1;
  static constexpr int modeEither = 2;  ///< random or nearest, at random

  qm::Ref<AIChecks> nextId;     ///< the next group; empty for the last
  float minDistanceOK = 20.0f;  ///< m: the group counts as reached this close to its point
  /// The group's own object followed by every object below it, found at creation; the points aimed at are 1 and up.
  std::vector<qm::Ref<qm::GameObject>> allPos;

  /// The point to aim at in this group: with `mode` 0 (or without a next group) a random child point; with 1 the
  /// child point horizontally nearest `lastGoal` (the first on ties); with 2 either rule at random. The zero vector
  /// when the group has no child point.
  qm::Vec3 getGoal(int mode, const qm::Vec3& lastGoal) const;

 protected:
  void awake() override;
};
