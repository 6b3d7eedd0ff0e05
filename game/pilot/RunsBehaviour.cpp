/*
 * Finds the nearest star pickup still active in one pass over the world's StarRunPickup
 * components, measuring straight-line distance, height included.
 */
#include "game/pilot/RunsBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/missions/types/StarRunPickup.h"

namespace runspilot {

qm::GameObject* nextStar(qm::World& world, const qm::Vec3& from) {
  qm::GameObject* best = nullptr;
  float bestDistance = 0.0f;
  for (StarRunPickup* star : world.findObjectsOfType<StarRunPickup>()) {
    qm::GameObject& o = star->gameObject();
    if (!o.activeInHierarchy()) continue;  // taken
    const float d = (o.transform().position() - from).length();
    // Testing best first keeps the zero starting distance out of play; equal distances keep the
    // earlier star.
    if (!best || d < bestDistance) best = &o, bestDistance = d;
  }
  return best;
}

}  // namespace runspilot
