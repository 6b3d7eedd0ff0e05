#pragma once
// A named object in a world: tag, layer, active flag, one transform and any number of components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace qm {

class ObjectWatcher;
class World;
struct TypeInfo;

/// The live components of one object in the order they were added, without copying them: what
/// GameObject::components() returns. Components added while it is walked are not visited; walking stays safe
/// when a visited component adds or destroys components.
class ComponentRange {
 public:
  class iterator {
   public:
    using value_type = Component*;
    using difference_type = std::ptrdiff_t;
    Component* operator*() const { return (*list_)[i_].get(); }
    iterator& operator++() {
      ++i_;
      skip();
      return *this;
    }
    bool operator==(const iterator& o) const {
      const bool done = i_ >= end_;
      return done == (o.i_ >= o.end_) && (done || i_ == o.i_);
    }

   private:
    friend class ComponentRange;
    iterator(const std::vector<std::unique_ptr<Component>>* list, std::size_t i, std::size_t end)
        : list_(list), i_(i), end_(end) {
      skip();
    }
    void skip();
    const std::vector<std::unique_ptr<Component>>* list_;
    std::size_t i_, end_;
  };
  iterator begin() const { return iterator(list_, 0, end_); }
  iterator end() const { return iterator(list_, end_, end_); }
  bool empty() const { return begin() == end(); }

 private:
  friend class GameObject;
  ComponentRange(const std::vector<std::unique_ptr<Component>>& list) : list_(&list), end_(list.size()) {}
  const std::vector<std::unique_ptr<Component>>* list_;
  std::size_t end_;
};

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer 0..31 (physics collision matrix, camera culling masks).
  int layer() const { return layer_; }
  void setLayer(int layer);

  /// The systems watching this object's pose and layer (see ObjectWatcher), told in the order they were added.
  /// Adding a watcher twice has no effect; neither does removing one that is not there.
  void addWatcher(ObjectWatcher* watcher);
  void removeWatcher(ObjectWatcher* watcher);
  bool isWatchedBy(const ObjectWatcher* watcher) const;

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active (and not a template or still being built).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation runs awake/onEnable over the subtree at once; deactivation runs onDisable and stops coroutines.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  /// Part of a template (loaded asset): never active, never updated; instantiate copies it.
  bool isTemplate() const { return isTemplate_; }
  /// Survives scene loads.
  bool persistent() const { return persistent_; }

  // --- components ---
  /// Creates a T; when the object is active its awake and onEnable run before this returns.
  template <class T>
  T& addComponent() {
    auto c = std::make_unique<T>();
    T& ref = *c;
    attach(std::move(c), hookMaskOf<T>());
    return ref;
  }
  /// By registered type name; nullptr (and a log line) for an unknown or abstract type.
  Component* addComponent(std::string_view typeName);

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth first. Inactive children are skipped unless asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  /// By registered type name (including derived types), nullptr when none.
  Component* getComponent(std::string_view typeName) const;
  /// The first live component that implements interface I (a cross-cast: I need not be a Component), or nullptr.
  template <class I>
  I* getInterface() const {
    for (const auto& c : components_)
      if (!c->destroyed_)
        if (auto* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
  }
  /// Every live component, in the order they were added (a view, nothing is copied).
  ComponentRange components() const { return ComponentRange(components_); }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class ComponentRange;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().collectInChildren<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> c, std::uint8_t hooks);
  static bool live(const Component& c) { return !c.destroyed_; }
  void onParentChanged();
  bool computeActiveInHierarchy() const;

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool building_ = false;  // being constructed by a loader: no lifecycle yet
  bool persistent_ = false;
  bool destroyQueued_ = false;
  std::size_t worldSlot_ = 0;  // index in World::objects_ while listed there
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

inline void ComponentRange::iterator::skip() {
  // The list may have shrunk under a walk that ran pending destructions.
  if (end_ > list_->size()) end_ = list_->size();
  if (i_ > end_) i_ = end_;
  while (i_ < end_ && !GameObject::live(*(*list_)[i_])) ++i_;
}

}  // namespace qm
