/*
 * Holds a route node's links and draws one live successor for whoever follows the route.
 */
#include "game/missions/types/ParcoursInit.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"

QM_COMPONENT(ParcoursInit, qm::Behaviour) {
  type.field("nextId", &ParcoursInit::nextId);
  type.field("minDistanceOK", &ParcoursInit::minDistanceOK);
  type.field("isLastScoring", &ParcoursInit::isLastScoring);
}

ParcoursInit* ParcoursInit::pickNext() const {
  // Dead links are removed before the draw, so two live nodes out of three get one half each. A
  // node listed twice counts twice.
  std::vector<ParcoursInit*> live;
  for (const qm::Ref<ParcoursInit>& n : nextId)
    if (n) live.push_back(n.get());
  if (live.empty()) return nullptr;
  if (live.size() == 1) return live.front();
  return live[static_cast<std::size_t>(qm::Random::range(0, static_cast<int>(live.size())))];
}
