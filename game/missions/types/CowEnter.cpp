#include "game/missions/types/CowEnter.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/missions/types/FlyingCowMission.h"

QM_COMPONENT(CowEnter, qm::Behaviour) { type.field("mission", &CowEnter::mission); }

void CowEnter::start() {
  if (!mission) mission = gameObject().getComponentInParent<FlyingCowMission>();
}

void CowEnter::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().tag() != tag::kCow || !gameObject().activeSelf()) return;
  // Gone at once, so the cow's other colliders entering in the same step find nothing.
  gameObject().setActive(false);
  if (mission) mission->landCow();
  qm::destroy(&gameObject());
}
