#include "game/world/changeMaxSpeed.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/flight/HelicopterController.h"

QM_COMPONENT(changeMaxSpeed, qm::Behaviour) {
  type.field("helicontroll", &changeMaxSpeed::helicontroll);
  type.field("maxSpeed", &changeMaxSpeed::maxSpeed);
  type.field("changed", &changeMaxSpeed::changed);
}

void changeMaxSpeed::update() {
  if (!changed) return;
  // The helicopter is loaded at run time, so a zone authored in the map cannot name it: it takes "Player"'s.
  if (!helicontroll)
    if (qm::GameObject* player = qm::find("Player")) helicontroll = player->getComponent<HelicopterController>();
  if (!helicontroll) return;
  helicontroll->setTopSpeed(maxSpeed);
  changed = false;
}
