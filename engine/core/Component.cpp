/*
 * Answers a component's questions about its surroundings through the owning game object, and about
 * its type through the registry. The owner is set on attach, so transform() and world() must not
 * be called from a constructor.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace qm {

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

const TypeInfo* Component::typeInfo() const { return TypeRegistry::instance().find(typeid(*this)); }

std::string Component::typeName() const {
  const TypeInfo* t = typeInfo();
  return t ? t->name : "Component";
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner, or once destroyed, only the flag changes.
  if (owner_ && !destroyed_) owner_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

}  // namespace qm
