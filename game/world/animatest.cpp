/*
 * Nothing here clears the switch, so the request is sent again on every update until play is
 * turned off.
 */
#include "game/world/animatest.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

QM_COMPONENT(animatest, qm::Behaviour) {
  type.field("play", &animatest::play);
  type.field("animationName", &animatest::animationName);
}

void animatest::update() {
  if (play) world().sendMessage(gameObject(), "Play", animationName);
}
