#pragma once
// Hears the changes of a game object that a system mirrors elsewhere, as they happen, so the system touches only
// what changed instead of looking at every object it mirrors (the physics world watches the objects that carry its
// colliders, the headless renderer its static renderers). An object may have several watchers
// (GameObject::addWatcher); the calls come on the game thread in the middle of the change, so a watcher only takes
// note and does the work later, and adds or removes no watcher from inside a call.

namespace qm {

class GameObject;

class ObjectWatcher {
 public:
  /// The object's world pose or scale may have changed: its own transform was written, an ancestor's was, or it was
  /// re-parented. One write may bring several calls.
  virtual void poseChanged(GameObject& object) = 0;
  /// The object's layer changed.
  virtual void layerChanged(GameObject& object) = 0;

 protected:
  ~ObjectWatcher() = default;
};

}  // namespace qm
