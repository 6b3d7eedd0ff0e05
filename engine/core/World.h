#pragma once
// A world: the objects of the loaded scene (plus those that survive scene loads), their lifecycle, the frame loop,
// the scheduler and the runtime systems. One world is current per thread (World::current()); game code reaches it
// through the free functions below or through any component's world().
//
// Objects, lookups and updates follow creation order, so a run with the same inputs is the same run.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PartnerRef.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace qm {

/// Where scenes and templates come from (implemented by the asset loader).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  /// Builds the named scene's objects into the world (lifecycle held: the world runs it after). False with a
  /// message when the scene is unknown or its file is bad; nothing of it is left in the world then.
  virtual bool buildScene(World& world, const std::string& name, std::vector<GameObject*>& roots,
                          std::string& error) = 0;
  /// Reads a scene file in the background (thread-safe); buildPrepared then builds it on the game thread.
  virtual std::shared_ptr<void> prepareScene(const std::string& name, std::string& error) = 0;
  virtual bool buildPrepared(World& world, const std::shared_ptr<void>& prepared, std::vector<GameObject*>& roots,
                             std::string& error) = 0;
  /// Builds the template with this address as an inactive template hierarchy (never updated).
  virtual GameObject* buildTemplate(World& world, const std::string& address, std::string& error) = 0;
  /// Resolves a scene name without regard to case; empty when there is none.
  virtual std::string canonicalSceneName(const std::string& name) const = 0;
};

/// A scene load in the background. Poll or give a callback; activation waits while allowSceneActivation is false.
struct SceneLoadOperation {
  std::string sceneName;
  bool allowSceneActivation = true;
  bool isDone = false;
  bool failed = false;
  std::string error;
  float progress = 0.0f;            ///< 0..0.9 while reading, 0.9 while held, 1 when done
  std::function<void()> completed;  ///< called on the game thread when the scene is active
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world of this thread (the last one constructed and not yet destroyed).
  static World& current();
  static bool hasCurrent();

  // --- objects ---
  /// A new, active, empty object at the scene root.
  GameObject& createObject(std::string name);
  /// Copies an object or a template with its children and components; the copy is named after the original with
  /// "(Clone)" appended, placed at the original's local pose (or the given world pose) and, when the original is
  /// active or a template, activated before this returns (so its awake and onEnable have run; start has not).
  /// References inside the copied hierarchy point into the copy.
  GameObject& instantiate(const GameObject& original);
  GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Transform* parent);
  /// Destroys an object (with its children) or a component at the end of the current frame phase, or after
  /// `delaySeconds` of game time. Until then it still works; destroying twice is harmless.
  void destroy(Object* target, float delaySeconds = 0.0f);
  /// Keeps an object (a root; a child's root is used) across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  // --- lookups (live, non-template objects, in creation order) ---
  /// Active object by name, or by path "Parent/Child" from a root object; nullptr when none.
  GameObject* find(std::string_view nameOrPath) const;
  /// Any object (active or not) by name.
  GameObject* findIncludingInactive(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

  /// The first component of type T (or derived) on a live object, active ones only unless asked, in creation order
  /// of the objects (then of the components on one object). A registered T is looked up in the world's list of that
  /// type, not by walking every object.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (const TypeInfo* info = registeredType<T>()) {
        for (Component* c : componentsOfType(*info))
          if (visible(*c, includeInactive)) return static_cast<T*>(c);
        return nullptr;
      }
    }
    for (GameObject* o : objects_)
      if (o && o->isAlive() && !o->destroyQueued_ && (includeInactive || o->activeInHierarchy()))
        if (T* c = o->getComponent<T>()) return c;
    return nullptr;
  }
  /// Every such component, in the same order.
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Component, T>) {
      if (const TypeInfo* info = registeredType<T>()) {
        for (Component* c : componentsOfType(*info))
          if (visible(*c, includeInactive)) out.push_back(static_cast<T*>(c));
        return out;
      }
    }
    for (GameObject* o : objects_)
      if (o && o->isAlive() && !o->destroyQueued_ && (includeInactive || o->activeInHierarchy()))
        for (T* c : o->getComponents<T>()) out.push_back(c);
    return out;
  }

  /// A partner found once by name, for game code to hold as Ref<T>: the T (or derived) on the first active object
  /// of that name (or path "Parent/Child") that carries one. When there is no such object, or none of them carries
  /// a T, it logs a warning saying which (once per name and type in a scene) and returns nullptr.
  template <class T>
  T* findComponent(std::string_view objectName) const {
    return dynamic_cast<T*>(findNamedComponent<T>(objectName, true));
  }
  /// The same for an optional partner: nullptr without a log line.
  template <class T>
  T* findOptionalComponent(std::string_view objectName) const {
    return dynamic_cast<T*>(findNamedComponent<T>(objectName, false));
  }
  /// A partner reached through an interface I that one of its components implements (I need not be a Component:
  /// it may be an abstract class implemented by a component of a higher layer). Logs as findComponent.
  template <class I>
  PartnerRef<I> findPartner(std::string_view objectName) const {
    static_assert(std::is_polymorphic_v<I>, "an interface has virtual functions");
    return PartnerRef<I>(findNamedComponent<I>(objectName, true));
  }
  template <class I>
  PartnerRef<I> findOptionalPartner(std::string_view objectName) const {
    return PartnerRef<I>(findNamedComponent<I>(objectName, false));
  }

  /// Every live object (templates excluded), in creation order.
  const std::vector<GameObject*>& objects() const { return objects_; }
  std::vector<GameObject*> rootObjects() const;

  // --- messages ---
  /// Calls the operation `op` on every component of `target` that registered it (see NamedAccess.h). Returns false
  /// (and warns) when none did.
  bool sendMessage(GameObject& target, const std::string& op, const std::string& arg = "");

  // --- scenes and templates ---
  void setSceneSource(SceneSource* source) { sceneSource_ = source; }
  SceneSource* sceneSource() const { return sceneSource_; }
  /// Name of the active scene ("" before the first load).
  const std::string& sceneName() const { return sceneName_; }
  /// Replaces the scene at the end of this frame (objects that survive scene loads stay). Names ignore case.
  /// An unknown scene is logged and nothing changes.
  void loadScene(const std::string& name);
  /// Loads at once (start-up and tests): false with `error` on a bad scene, leaving the current scene as it was.
  bool loadSceneNow(const std::string& name, std::string* error = nullptr);
  /// Reads the scene in the background; it replaces the current scene on the game thread once read and allowed.
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
  /// The template with this address, built on first use and kept for the world's life; nullptr (logged) on error.
  GameObject* loadTemplate(const std::string& address, std::string* error = nullptr);
  /// Loads a template in the background and, on the game thread in a later frame, instantiates it (active) and
  /// calls back with the new object (nullptr on failure).
  void instantiateAsync(const std::string& address, std::function<void(GameObject*)> done);
  /// The same for a template whose failure the caller handles: a file that is missing or broken, or bad data met
  /// while it is built and instantiated, is not bad data for the run and is not logged; `done` receives nullptr and
  /// the reason (nothing of the failed copy is left in the world). On success the reason is empty.
  void instantiateAsyncHandled(const std::string& address,
                               std::function<void(GameObject*, const std::string& error)> done);

  // --- frame ---
  /// Runs one frame of `unscaledDt` seconds (capped): input, fixed steps, update, scheduler, lateUpdate, GUI,
  /// render, pending scene change.
  void frame(float unscaledDt);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }

  // --- systems ---
  template <class S>
  S& addSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systemsByType_[typeid(S)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  /// As addSystem, but its hooks run before those of the systems at `position` and after (0: first of all).
  template <class S>
  S& insertSystem(std::size_t position, std::unique_ptr<S> system) {
    S& ref = *system;
    systemsByType_[typeid(S)] = system.get();
    systems_.insert(systems_.begin() + static_cast<std::ptrdiff_t>(std::min(position, systems_.size())),
                    std::move(system));
    return ref;
  }
  template <class S>
  S* system() const {
    auto it = systemsByType_.find(typeid(S));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }

  // --- used by loaders and the runtime ---
  /// An object being built by a loader: no lifecycle runs until activateBuilt().
  GameObject& createBuilding(std::string name);
  /// Ends the build of these roots' hierarchies: marks every object of them active as its data says, then runs
  /// activation (awake/onEnable) over them in order, so each awake sees all of them.
  void activateBuilt(const std::vector<GameObject*>& roots);
  /// Destroys objects still being built, without lifecycle (a failed load).
  void discardBuilt(const std::vector<GameObject*>& roots);
  /// Copies an object or template into a hierarchy under construction (no "(Clone)" suffix, no lifecycle yet),
  /// with references inside it remapped into the copy.
  GameObject& instantiateBuilding(const GameObject& original, Transform* parent);
  /// Turns built objects into a template hierarchy (never active).
  void markTemplate(GameObject& root);
  /// Runs pending starts (done automatically before each update phase).
  void flushStarts();
  /// Runs pending destructions now (done automatically at the end of each phase).
  void processDestroys();
  /// Destroys every object at once (world shutdown, tests).
  void clear();
  /// True the first time in this scene that this key is noted for this object (0: no object): keeps repeated
  /// warnings (a named call nobody answers, a missing partner) to one line per scene.
  bool firstWarning(std::uint64_t objectId, std::string_view key) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  struct PendingAsyncScene;
  struct PendingTemplate;

  void registerObject(GameObject* o);
  void onActivated(GameObject& root);
  // Activation in two passes: mark the subtree active (collecting the objects that became active), then run
  // awake/onEnable over them in that order.
  void markActivated(GameObject& root, std::vector<GameObject*>& changed);
  void runActivation(const std::vector<GameObject*>& changed);
  void onDeactivated(GameObject& root);
  void componentEnabledChanged(Component& c);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void componentAttached(Component& c);
  void renamed(GameObject& o, const std::string& oldName);
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void finishObject(GameObject& o);
  // Takes an object out of objects_ (its slot is emptied; compacted in processDestroys).
  void unlist(GameObject& o);
  void runPhase(int hook, void (Behaviour::*fn)(), const char* hookName);
  void registerComponent(Component& c);
  void unregisterTemplateComponents(const std::vector<GameObject*>& objects);
  void markComponentGone(Component& c);
  void compactLists();
  const std::vector<Component*>& componentsOfType(const TypeInfo& info) const;
  static bool visible(const Component& c, bool includeInactive) {
    return !c.destroyed_ && !c.gameObject().destroyQueued_ && (includeInactive || c.gameObject().activeInHierarchy_);
  }
  const std::vector<GameObject*>* objectsNamed(std::string_view name) const;
  void reportMissingPartner(std::string_view objectName, const std::type_info& type, bool objectFound) const;
  // The first component implementing T on the first active object of that name (or path) that has one.
  template <class T>
  Component* findNamedComponent(std::string_view name, bool warn) const {
    bool objectFound = false;
    auto pick = [&](GameObject* o) -> Component* {
      if (!o || !o->activeInHierarchy() || o->destroyQueued_) return nullptr;
      objectFound = true;
      for (Component* c : o->components())
        if (dynamic_cast<T*>(c)) return c;
      return nullptr;
    };
    Component* found = nullptr;
    if (name.find('/') != std::string_view::npos) {
      found = pick(find(name));
    } else if (const std::vector<GameObject*>* list = objectsNamed(name)) {
      for (GameObject* o : *list)
        if ((found = pick(o))) break;
    }
    if (!found && warn) reportMissingPartner(name, typeid(T), objectFound);
    return found;
  }
  // The template with this address, built on first use and kept; nullptr with the reason, nothing logged.
  GameObject* templateFor(const std::string& address, std::string& error);
  void replaceScene(const std::string& canonical, std::vector<GameObject*> roots);
  void pollAsync();
  GameObject& cloneHierarchy(const GameObject& original, Transform* parent,
                             std::unordered_map<const Object*, Object*>& map);

  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objects_;  // creation order, live and not templates
  StringMap<std::vector<GameObject*>> byName_;
  // The behaviours whose type overrides each hook (HookBit order: fixedUpdate, update, lateUpdate, onGui), in
  // creation order. Destroyed ones are dropped at the end of the phase.
  static constexpr int kHookCount = 4;
  std::vector<Behaviour*> hookLists_[kHookCount];
  bool hookListDirty_[kHookCount] = {};
  // One list per registered component type (by TypeInfo::index) of the live, non-template components that are
  // that type or derived from it, ordered by (object creation, component creation): findObjectsOfType reads one.
  struct TypeList {
    std::vector<Component*> items;
    bool dirty = false;  // holds destroyed components, dropped at the end of the phase
  };
  std::vector<TypeList> typeLists_;
  mutable std::unordered_set<std::string> warnings_;  // see firstWarning
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  bool structureDirty_ = false;
  // Name lists holding finished objects, cleaned at the next processDestroys (lookups skip them until then).
  std::vector<std::vector<GameObject*>*> staleNames_;

  Scheduler scheduler_;
  Time time_;
  double fixedAccumulator_ = 0.0;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;

  SceneSource* sceneSource_ = nullptr;
  std::string sceneName_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<PendingAsyncScene>> asyncScenes_;
  std::vector<std::shared_ptr<PendingTemplate>> asyncTemplates_;
  std::unordered_map<std::string, GameObject*> templates_;
  std::vector<std::string> templatesBuilding_;  // addresses being built, innermost last
  World* previous_ = nullptr;
};

// Shorthands for game code: the current world's lookups and lifecycle.
inline World& world() { return World::current(); }
inline GameObject* find(std::string_view nameOrPath) { return World::current().find(nameOrPath); }
inline void destroy(Object* target, float delaySeconds = 0.0f) { World::current().destroy(target, delaySeconds); }

}  // namespace qm
