/*
 * Keeps a game object's name, layer, active state and components, and tells the world or the
 * watchers when one of them really changes. Activation compares a freshly computed state with the
 * cached activeInHierarchy_, and the world is called only when they differ. Both ways of adding a
 * component end in attach, which hands ownership to the object before the world hears of it.
 */
#include "engine/core/GameObject.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/ObjectWatcher.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace qm {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go first (newest first), while the transform and the object are still whole.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::setName(std::string name) {
  if (name == name_) return;
  // The old name is kept because the world is told of both, after the object already carries the
  // new one.
  std::string old = std::move(name_);
  name_ = std::move(name);
  world_.renamed(*this, old);
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::error("layer " + std::to_string(layer) + " for '" + name_ + "' is outside 0..31");
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  for (ObjectWatcher* w : transform_.watchers_) w->layerChanged(*this);
}

void GameObject::addWatcher(ObjectWatcher* watcher) {
  if (watcher && !isWatchedBy(watcher)) transform_.watchers_.push_back(watcher);
}

void GameObject::removeWatcher(ObjectWatcher* watcher) { std::erase(transform_.watchers_, watcher); }

bool GameObject::isWatchedBy(const ObjectWatcher* watcher) const {
  return std::find(transform_.watchers_.begin(), transform_.watchers_.end(), watcher) != transform_.watchers_.end();
}

bool GameObject::computeActiveInHierarchy() const {
  if (!activeSelf_ || isTemplate_ || building_) return false;
  const Transform* p = transform_.parent();
  // The parent's cached flag already covers all higher ancestors, so one level is enough; it must
  // be up to date before its children are computed.
  return !p || p->gameObject().activeInHierarchy_;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const bool now = computeActiveInHierarchy();
  // Under an inactive parent, setActive(true) changes only activeSelf_: the computed state stays
  // false, equal to the cached one, and the world is not called.
  if (now == activeInHierarchy_) return;
  if (now) {
    world_.onActivated(*this);
  } else {
    world_.onDeactivated(*this);
  }
}

void GameObject::onParentChanged() {
  const bool now = computeActiveInHierarchy();
  if (now == activeInHierarchy_) return;
  if (now) {
    world_.onActivated(*this);
  } else {
    world_.onDeactivated(*this);
  }
}

void GameObject::attach(std::unique_ptr<Component> c, std::uint8_t hooks) {
  c->owner_ = this;
  // Owner and hook mask must be in place before componentAttached, since awake and onEnable may
  // run inside that call and need the owner.
  if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->hooks_ = hooks;
  Component& ref = *c;
  components_.push_back(std::move(c));
  world_.componentAttached(ref);
}

Component* GameObject::addComponent(std::string_view typeName) {
  const TypeInfo* info = TypeRegistry::instance().find(typeName);
  if (!info || !info->create) {
    log::error("addComponent: no component type named '" + std::string(typeName) + "'");
    return nullptr;
  }
  auto c = info->create();
  Component* raw = c.get();
  attach(std::move(c), info->hooks);
  return raw;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  const TypeInfo* wanted = TypeRegistry::instance().find(typeName);
  if (!wanted) return nullptr;
  for (const auto& c : components_) {
    // Destroyed components can remain in the list for a while, so lookups have to pass over them.
    if (c->destroyed_) continue;
    if (wanted->isInstance(*c)) return c.get();
  }
  return nullptr;
}

}  // namespace qm
