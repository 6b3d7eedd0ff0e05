/*
 * Registers the per-object list and its class-wide copy, which later changes to mt do not reach.
 */
#include "game/world/ColorBox.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(ColorBox, qm::Behaviour) {
  type.field("mt", &ColorBox::mt);
  type.staticField("mts", &ColorBox::mts);
}
