#include "game/missions/loseWater.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

QM_COMPONENT(loseWater, qm::Behaviour) {
  type.field("mission", &loseWater::mission);
  type.field("losed", &loseWater::losed);
}

void loseWater::onTriggerEnter(qm::Collider& other) {
  // A trigger carried by a body (the magnet's detection volume) is not something falling into the water.
  if (losed || !other.attachedBody() || other.isTrigger()) return;
  losed = true;
  // Found on the first entry rather than at creation: the controller may be set on its object after this volume.
  if (!controller_) controller_ = qm::PartnerRef<WaterLossMission>::on(mission.get());
  if (controller_) controller_->missionFAILED();
}
