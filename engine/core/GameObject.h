#pragma once
// A named object in a world: tag, layer, active flag, one transform and any number of components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace qm {

class ObjectWatcher;
class World;
struct TypeInfo;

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

  /// The system watching this object's pose and layer (see ObjectWatcher), nullptr when none. One at a time.
  ObjectWatcher* watcher() const { return transform_.watcher_; }
  void setWatcher(ObjectWatcher* watcher) { transform_.watcher_ = watcher; }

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
    attach(std::move(c));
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
  /// Every live component, in the order they were added.
  std::vector<Component*> components() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().collectInChildren<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> c);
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
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

}  // namespace qm
