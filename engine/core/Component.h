#pragma once
// A component: a piece of data and behaviour attached to one game object.
//
// Lifecycle, in this order (all on the game thread):
//   awake      once, the first time the object is active in the hierarchy. During instantiate of an active
//              template it runs before instantiate returns; for a loaded scene, every object's awake runs before any
//              start. Fields from the scene file are set; references to other objects are resolved; other
//              components' awake may not have run yet.
//   onEnable   each time the component becomes active and enabled (right after awake the first time).
//   start      once, deferred to just before the component's first fixed step or frame update, so a creator can
//              set fields after instantiate. Every object of the same scene has had awake by then.
//   (frame and physics hooks, see Behaviour)
//   onDisable  each time it stops being active and enabled (deactivation, disable, before destruction).
//   onDestroy  once, when it is destroyed (only if awake ran).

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
