/*
 * Exposes the light's settings by field name and keeps each enabled light in its world's list,
 * from which main picks one.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace qm {

QM_COMPONENT(Light, Component) {
  type.field("color", &Light::color);
  type.field("intensity", &Light::intensity);
  type.field("shadows", &Light::shadows);
  type.field("shadowStrength", &Light::shadowStrength);
  type.field("shadowDistance", &Light::shadowDistance);
}

void Light::onEnable() { renderLists(gameObject().world()).lights.add(this, registrySlot_); }
void Light::onDisable() { renderLists(gameObject().world()).lights.remove(registrySlot_); }

Light* Light::main() { return World::hasCurrent() ? main(World::current()) : nullptr; }

// The lowest instance id wins, so the choice does not depend on list order: ids 7, 3 and 9 give 3.
// An empty list gives nullptr.
Light* Light::main(const World& world) {
  Light* best = nullptr;
  for (Light* l : renderLists(world).lights.items())
    if (!best || l->instanceId() < best->instanceId()) best = l;
  return best;
}

Vec3 Light::direction() const { return transform().forward().normalized(); }

}  // namespace qm
