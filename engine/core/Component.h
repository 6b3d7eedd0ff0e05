#pragma once
// A component: a piece of data and behaviour attached to one game object.
//
// Lifecycle, in this order (all on the game thread):
//   awake      once, the first time the object is active in the hierarchy. A loaded scene or an instantiated
//              template is whole before the first awake of it runs: every object of it exists with its components,
//              its fields from the file are set, its references are resolved, and it reports active (activeInHierarchy,
//              find, findComponent, findObjectOfType) exactly as its data says. So a lookup at creation finds any
//              object of the scene whatever its place in the file; an object authored inactive is not found. Other
//              components' awake (on this object or others of the scene) may not have run yet: look partners up
//              here, but call them from start. During instantiate of an active template, awake runs before
//              instantiate returns.
//   onEnable   each time the component becomes active and enabled (right after awake the first time; for a scene
//              or copy, object by object in file order, so a later object's awake may not have run yet).
//   start      once, deferred to just before the component's first fixed step or frame update, so a creator can
//              set fields after instantiate. Every object of the same scene has had awake and onEnable by then.
//   (frame and physics hooks, see Behaviour: called only for the hooks the type overrides)
//   onDisable  each time it stops being active and enabled (deactivation, disable, before destruction).
//   onDestroy  once, when it is destroyed (only if awake ran). The object and its other components still exist.

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace qm {

class GameObject;
class Transform;
class World;
struct TypeInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  /// The registered type (nullptr for a type that was never registered).
  const TypeInfo* typeInfo() const;
  /// The registered type name, or "Component" for an unregistered one.
  std::string typeName() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables the component; onEnable/onDisable run at once when the object is active.
  void setEnabled(bool enabled);
  /// Active in the hierarchy and enabled.
  bool isActiveAndEnabled() const;
  bool hasStarted() const { return started_; }
  bool hasAwoken() const { return awoken_; }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroyed_ = false;
  bool startQueued_ = false;
};

}  // namespace qm
