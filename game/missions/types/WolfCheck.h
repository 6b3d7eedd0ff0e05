#pragma once
// A node of a herded animal's route (below the herding mission's "Mission"). An animal set moving walks or runs to
// its current node; within minDistanceOK (horizontally) the node is reached and the animal goes on to nextId, or
// is out when the node is the last (nextId empty).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class WolfCheck : public qm::Behaviour {
 public:
  qm::Ref<WolfCheck> nextId;    ///< the next node; empty on the last
  float minDistanceOK = 10.0f;  ///< m, horizontal: the node counts as reached inside this
};
