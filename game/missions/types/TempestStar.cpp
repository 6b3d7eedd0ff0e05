#include "game/missions/types/TempestStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/TempestMain.h"

QM_COMPONENT(TempestStar, qm::Behaviour) { type.field("myWaterLand", &TempestStar::myWaterLand); }

void TempestStar::start() {
  if (!myWaterLand) myWaterLand = gameObject().getComponentInParent<TempestMain>();
}

void TempestStar::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  // Several of the helicopter's colliders enter in the same step: the first one takes the star.
  if (!gameObject().activeSelf()) return;
  gameObject().setActive(false);
  if (myWaterLand) myWaterLand->getStar();
}
