#pragma once
// A node of the follow-me helicopter's route (FollowMeCopter): a point in the air and the nodes that may come after
// it. With several next nodes the helicopter takes one of them at random each time it reaches this one; with none,
// the route ends here. Reaching the node marked isLastScoring ends the rated part of the chase.
//
// Units: m. Engine calls: none (data read by FollowMeCopter).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ParcoursInit : public qm::Behaviour {
 public:
  std::vector<qm::Ref<ParcoursInit>> nextId;  ///< the possible next nodes; empty on the last node of the route
  float minDistanceOK = 10.0f;                ///< m: the node counts as reached this close (see AiPointToPointMove::go)
  bool isLastScoring = false;                 ///< reaching this node rates the chase and stops its scoring

  /// The node that follows this one: one of nextId, each equally likely, skipping entries whose node is gone; null
  /// at the end of the route.
  ParcoursInit* pickNext() const;
};
