/*
 * Exposes the flare's settings by field name and keeps the component in its world's flare list
 * from enable to disable, with registrySlot_ as the handle that add and remove share.
 */
#include "engine/render/LensFlare.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderRegistry.h"

namespace qm {

QM_COMPONENT(LensFlare, Component) {
  type.field("brightness", &LensFlare::brightness);
  type.field("color", &LensFlare::color);
  type.field("size", &LensFlare::size);
  type.field("depthBias", &LensFlare::depthBias);
  type.field("texture", &LensFlare::texture);
}

void LensFlare::onEnable() { renderLists(gameObject().world()).flares.add(this, registrySlot_); }
void LensFlare::onDisable() { renderLists(gameObject().world()).flares.remove(registrySlot_); }

}  // namespace qm
