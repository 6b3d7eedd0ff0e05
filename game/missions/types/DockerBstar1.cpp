#include "game/missions/types/DockerBstar1.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/FlyingCowMission.h"

QM_COMPONENT(DockerBstar1, qm::Behaviour) { type.field("myWaterLand", &DockerBstar1::myWaterLand); }

void DockerBstar1::start() {
  if (!myWaterLand) myWaterLand = gameObject().getComponentInParent<FlyingCowMission>();
}

void DockerBstar1::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  // Several of the helicopter's colliders enter in the same step: the first one takes the star.
  if (!gameObject().activeSelf()) return;
  gameObject().setActive(false);
  if (myWaterLand) myWaterLand->getStar();
}
