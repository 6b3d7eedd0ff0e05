#include "game/world/animatest.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/Partners.h"

QM_COMPONENT(animatest, qm::Behaviour) {
  type.field("play", &animatest::play);
  type.field("animationName", &animatest::animationName);
}

void animatest::update() {
  if (play) callOperation(&gameObject(), "Play", animationName);
}
