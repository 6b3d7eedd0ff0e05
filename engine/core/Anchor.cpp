/*
 * Turns an object's written offset into a position measured from a named landmark, then empties
 * the name so that a second call moves nothing.
 */
#include "engine/core/Anchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace qm {

QM_COMPONENT(Anchor, Component) { type.field("landmark", &Anchor::landmark); }

bool Anchor::place() {
  if (landmark.empty()) return true;
  GameObject* target = world().find(landmark);
  if (!target) {
    log::error("Anchor on '" + gameObject().name() + "': no landmark '" + landmark + "' in the scene");
    return false;
  }
  Transform& t = transform();
  // With the landmark at x 100, a written x of 12 becomes 112.
  t.setPosition(target->transform().position() + t.localPosition());
  landmark.clear();
  return true;
}

}  // namespace qm
