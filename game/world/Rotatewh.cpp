/*
 * Copies the orientation anew each frame; while wh is unset the object's rotation is left alone.
 */
#include "game/world/Rotatewh.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(Rotatewh, qm::Behaviour) { type.field("wh", &Rotatewh::wh); }

void Rotatewh::update() {
  if (wh) transform().setEulerAngles(wh->transform().eulerAngles());
}
