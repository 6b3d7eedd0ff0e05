/*
 * Keeps the game objects of a running game, takes their components through awake, enable, start
 * and destroy, and drives the per-frame phases. Objects are owned by owned_, while objects_, the
 * name lists, the hook lists and the type lists hold plain pointers that must be swept before the
 * owner frees anything. Hierarchies from scenes, templates and copies are built silently first and
 * then woken together by activateBuilt, or dropped by discardBuilt. Destruction has two steps:
 * callbacks run and objects are marked dead, then processDestroys cleans the lists and releases
 * memory at fixed points of the frame. Scene changes reuse both paths, building the new scene
 * before the old one is destroyed.
 */
#include "engine/core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <future>
#include <typeinfo>

#include "engine/core/Anchor.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/core/NamedAccess.h"
#include "engine/core/TypeRegistry.h"

namespace qm {
namespace {

// One value per thread. Each World remembers the previous one when constructed, so nested worlds
// behave like a stack, and frame() switches to its own world for the duration of the frame.
thread_local World* gCurrent = nullptr;

// Game code runs inside these hooks; one faulty component must not take the whole game down.
template <class F>
void guarded(const Component& c, const char* hook, F&& f) {
  // The exception ends here, so callers carry on as if the hook had returned. They set their state
  // flags before calling, which means a hook that threw is not tried again.
  try {
    f();
  } catch (const std::exception& e) {
    log::error(std::string(hook) + " of '" + c.typeName() + "' on '" + c.gameObject().name() + "' failed: " + e.what());
  } catch (...) {
    log::error(std::string(hook) + " of '" + c.typeName() + "' on '" + c.gameObject().name() + "' failed");
  }
}

// Pre-order walk: a parent is listed before its children. Callers walk this snapshot, so callbacks
// that reparent or add objects do not disturb their loops.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}

// Ref remapping for copies: a reference to something inside the copied hierarchy must point into the copy.
void remapRefs(void* value, const FieldType& type, const std::unordered_map<const Object*, Object*>& map) {
  // Recurses through lists and nested structs until it reaches reference fields. Null references
  // and targets missing from the map stay as they are, so a copy keeps pointing at shared objects
  // outside its hierarchy.
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      auto* ref = static_cast<RefBase*>(value);
      if (Object* target = ref->object()) {
        auto it = map.find(target);
        if (it != map.end()) ref->assign(it->second);
      }
      break;
    }
    case FieldKind::List: {
      const std::size_t n = type.listSize(value);
      for (std::size_t i = 0; i < n; ++i) remapRefs(type.listAt(value, i), *type.element, map);
      break;
    }
    case FieldKind::Struct: {
      if (const StructInfo* s = TypeRegistry::instance().findStruct(type.targetType))
        for (const FieldInfo& f : s->fields) remapRefs(f.address(value), *f.type, map);
      break;
    }
    default: break;
  }
}

}  // namespace

// One background scene read. The worker writes error, and the main thread reads it after
// future.get() has returned. The result moves to prepared because a future can be read just once,
// while activation may be held back for many frames.
struct World::PendingAsyncScene {
  std::shared_ptr<SceneLoadOperation> op;
  std::string canonical;
  std::future<std::shared_ptr<void>> future;
  std::string error;
  std::shared_ptr<void> prepared;
  bool read = false;
};

// A queued template request. pollAsync tests handled to choose how failures are reported; done is
// used when handled is empty.
struct World::PendingTemplate {
  std::string address;
  std::function<void(GameObject*)> done;
  std::function<void(GameObject*, const std::string&)> handled;  // set for instantiateAsyncHandled
};

World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
  // Systems treat the end of the world like a scene change: nothing hears the exits of objects going away.
  for (auto& s : systems_) s->sceneUnloading(*this);
  // Systems are still alive while onDisable and onDestroy run here. Templates are not in objects_,
  // so clear() passes them by and owned_.clear() frees them, after the raw pointers in templates_
  // are gone.
  clear();
  systems_.clear();
  templates_.clear();
  owned_.clear();
  if (gCurrent == this) gCurrent = previous_;
}

World& World::current() {
  if (!gCurrent) {
    log::error("no world exists on this thread");
    std::terminate();
  }
  return *gCurrent;
}

bool World::hasCurrent() { return gCurrent != nullptr; }

Time& time() { return World::current().time(); }

// ---------------------------------------------------------------------------------------------------------------
// Objects

void World::registerObject(GameObject* o) {
  // The slot is the object's index in objects_, which lets unlist find it without a search.
  o->worldSlot_ = objects_.size();
  objects_.push_back(o);
  byName_[o->name()].push_back(o);
}

void World::unlist(GameObject& o) {
  // The entry is nulled rather than erased, so the slots of other objects stay right and loops
  // over objects_ keep their position. If the slot does not match, the whole list is searched.
  // processDestroys closes the gaps.
  if (o.worldSlot_ < objects_.size() && objects_[o.worldSlot_] == &o) {
    objects_[o.worldSlot_] = nullptr;
  } else {
    std::replace(objects_.begin(), objects_.end(), &o, static_cast<GameObject*>(nullptr));
  }
}

GameObject& World::createObject(std::string name) {
  owned_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *owned_.back();
  registerObject(&o);
  // The object has no components yet, so setting the flag directly skips no callback.
  o.activeInHierarchy_ = o.computeActiveInHierarchy();
  return o;
}

// For hierarchies assembled piece by piece. The active flag is not computed here; activateBuilt
// settles it once the parts are in place, so components attached meanwhile do not wake early.
GameObject& World::createBuilding(std::string name) {
  owned_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *owned_.back();
  o.building_ = true;
  registerObject(&o);
  return o;
}

// Second half of building: clears the building mark, settles the active flags, places anchors and
// then runs callbacks. The roots must be complete, because awake may look at any object among
// them.
void World::activateBuilt(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* r : roots) collectSubtree(*r, all);
  for (GameObject* o : all) o->building_ = false;
  // The whole scene (or copy) reports active as its data says before the first awake, so a lookup in awake finds
  // an object whatever its place in the file.
  std::vector<GameObject*> changed;
  for (GameObject* r : roots)
    if (r->isAlive()) markActivated(*r, changed);
  // Poses measured from a landmark are final before any awake reads them; the landmark may be one of these objects.
  // Parents come before their children here, so an anchored child of an anchored parent ends where it says.
  for (GameObject* o : all)
    if (o->isAlive())
      if (Anchor* a = o->getComponent<Anchor>()) a->place();
  runActivation(changed);
}

// Drops a hierarchy that was built but not activated, without onDisable or onDestroy. Marking
// destroyQueued_ first hides the objects from lookups, and processDestroys frees them before this
// returns.
void World::discardBuilt(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* r : roots) collectSubtree(*r, all);
  for (GameObject* o : all) {
    for (auto& c : o->components_) c->destroyed_ = true;
    o->destroyQueued_ = true;
  }
  for (GameObject* o : all) finishObject(*o);
  structureDirty_ = true;
  processDestroys();
}

void World::markTemplate(GameObject& root) {
  std::vector<GameObject*> all;
  collectSubtree(root, all);
  // Holds pointers to the lists inside byName_, so that container must keep its values in place
  // even when operator[] adds an entry.
  std::vector<std::vector<GameObject*>*> names;
  for (GameObject* o : all) {
    o->isTemplate_ = true;
    o->building_ = false;
    o->activeInHierarchy_ = false;
    unlist(*o);
    names.push_back(&byName_[o->name()]);
  }
  // Each list is swept once, however many of the template's objects share a name.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (std::vector<GameObject*>* list : names) std::erase_if(*list, [](const GameObject* g) { return g->isTemplate_; });
  // From here on the template is reachable through the pointer its builder returns and through
  // templates_, while owned_ still owns it.
  unregisterTemplateComponents(all);
  structureDirty_ = true;
}

void World::renamed(GameObject& o, const std::string& oldName) {
  // Templates are in no name list, so there is nothing to move.
  if (o.isTemplate_) return;
  std::erase(byName_[oldName], &o);
  // If the list holds ids 3 and 9, a renamed object with id 5 goes between them.
  auto& list = byName_[o.name()];
  // Keep creation order within a name so lookups stay deterministic.
  list.insert(std::upper_bound(list.begin(), list.end(), &o,
                               [](GameObject* a, GameObject* b) { return a->instanceId() < b->instanceId(); }),
              &o);
}

// Attaching to an active object runs awake and onEnable before this returns. On an inactive or
// still building object the component is just listed, and a later activation wakes it.
void World::componentAttached(Component& c) {
  GameObject& o = c.gameObject();
  if (o.isTemplate_) return;
  registerComponent(c);
  if (o.activeInHierarchy_) activateComponent(c);
}

// ---------------------------------------------------------------------------------------------------------------
// Per-hook and per-type lists

namespace {

// Order of the per-type lists: objects in creation order, then the components of one object in creation order
// (the order a walk over every object would give).
bool before(const Component* a, const Component* b) {
  // Compares object ids first. A component with id 50 on object 2 comes before one with id 10 on
  // object 7, although it was created later.
  const std::uint64_t oa = a->gameObject().instanceId(), ob = b->gameObject().instanceId();
  return oa != ob ? oa < ob : a->instanceId() < b->instanceId();
}

}  // namespace

// hooks_ has one bit per phase: a value of 5 (binary 101) puts the behaviour into lists 0 and 2,
// fixedUpdate and lateUpdate. Hook lists keep registration order, unlike the sorted type lists.
// hooks_ and the owner must be set beforehand, as both are read here.
void World::registerComponent(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c))
    for (int h = 0; h < kHookCount; ++h)
      if (b->hooks_ & (1u << h)) hookLists_[h].push_back(b);
  const std::vector<int>& lineage = TypeRegistry::instance().lineageOf(c);
  // The component enters one list for each type index in its lineage, so a lookup by a base type
  // can find it too.
  for (int index : lineage) {
    if (static_cast<std::size_t>(index) >= typeLists_.size()) typeLists_.resize(index + 1);
    std::vector<Component*>& items = typeLists_[index].items;
    // Nearly always the newest of its type: placed at the end without a search.
    if (items.empty() || before(items.back(), &c))
      items.push_back(&c);
    else
      items.insert(std::upper_bound(items.begin(), items.end(), &c, before), &c);
  }
}

void World::unregisterTemplateComponents(const std::vector<GameObject*>& objects) {
  // A template keeps its components alive but out of every list. Each list it appears in is swept once.
  std::vector<const Component*> gone;
  // Collects the hooks and types in use over the whole template first, so lists that hold none of
  // its components are left untouched.
  std::uint32_t hooks = 0;
  std::vector<bool> types(typeLists_.size(), false);
  for (GameObject* o : objects)
    for (auto& owned : o->components_) {
      Component* c = owned.get();
      gone.push_back(c);
      if (auto* b = dynamic_cast<Behaviour*>(c)) hooks |= b->hooks_;
      for (int index : TypeRegistry::instance().lineageOf(*c))
        if (static_cast<std::size_t>(index) < types.size()) types[static_cast<std::size_t>(index)] = true;
    }
  if (gone.empty()) return;
  // Sorted by address so that isGone can use a binary search while each list is swept.
  std::sort(gone.begin(), gone.end());
  auto isGone = [&](const Component* c) { return std::binary_search(gone.begin(), gone.end(), c); };
  for (int h = 0; h < kHookCount; ++h)
    if (hooks & (1u << h)) std::erase_if(hookLists_[h], isGone);
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i]) std::erase_if(typeLists_[i].items, isGone);
}

// Erasing at once would shift entries under runPhase, which walks these lists by index. The caller
// must also set destroyed_, since compactLists removes by that flag.
void World::markComponentGone(Component& c) {
  // The lists keep the destroyed component (skipped by every walk) until compactLists, at the end of the phase.
  if (auto* b = dynamic_cast<Behaviour*>(&c))
    for (int h = 0; h < kHookCount; ++h)
      if (b->hooks_ & (1u << h)) hookListDirty_[h] = true;
  for (int index : TypeRegistry::instance().lineageOf(c))
    if (static_cast<std::size_t>(index) < typeLists_.size()) typeLists_[index].dirty = true;
}

// Must run before the destroyed components are freed, because the predicates read destroyed_
// through the listed pointers.
void World::compactLists() {
  for (int h = 0; h < kHookCount; ++h) {
    if (!hookListDirty_[h]) continue;
    hookListDirty_[h] = false;
    std::erase_if(hookLists_[h], [](const Behaviour* b) { return b->destroyed_; });
  }
  for (TypeList& l : typeLists_) {
    if (!l.dirty) continue;
    l.dirty = false;
    std::erase_if(l.items, [](const Component* c) { return c->destroyed_; });
  }
}

// Returns the live list, not a copy: destroyed components may remain in it until compactLists, and
// new registrations change it. An index beyond typeLists_ gives the shared empty list.
const std::vector<Component*>& World::componentsOfType(const TypeInfo& info) const {
  static const std::vector<Component*> kNone;
  const auto index = static_cast<std::size_t>(info.index);
  return index < typeLists_.size() ? typeLists_[index].items : kNone;
}

// Brings a component as far as its state allows and may be called repeatedly. awake runs once,
// even for a disabled component, while onEnable also needs enabled_.
void World::activateComponent(Component& c) {
  if (c.destroyed_ || !c.gameObject().activeInHierarchy_) return;
  if (!c.awoken_) {
    // Set before the call, so an awake that leads back here does not run a second time.
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
  }
  // Checked again because awake may have destroyed or disabled the component or deactivated its
  // object. enableCalled_ keeps onEnable from running twice without an onDisable between.
  if (c.destroyed_ || !c.gameObject().activeInHierarchy_ || !c.enabled_ || c.enableCalled_) return;
  c.enableCalled_ = true;
  guarded(c, "onEnable", [&] { c.onEnable(); });
  // start is not run here but queued for the next flushStarts. The two flags keep a component that
  // is toggled on and off from being queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.emplace_back(&c);
  }
}

void World::deactivateComponent(Component& c) {
  // onDisable runs just for components whose onEnable was called. Clearing the flag before the
  // callback stops a nested call from repeating it.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::componentEnabledChanged(Component& c) {
  // On an inactive object there is nothing to do now; activateComponent reads enabled_ when the
  // object is activated.
  if (!c.gameObject().activeInHierarchy_) return;
  if (c.enabled_) {
    activateComponent(c);
  } else {
    deactivateComponent(c);
  }
}

void World::onActivated(GameObject& root) {
  // Every object of the subtree reports active before the first callback, as a component's awake may look at
  // its children.
  std::vector<GameObject*> changed;
  markActivated(root, changed);
  runActivation(changed);
}

void World::markActivated(GameObject& root, std::vector<GameObject*>& changed) {
  std::vector<GameObject*> all;
  collectSubtree(root, all);
  for (GameObject* o : all) {
    const bool now = o->computeActiveInHierarchy();
    // Only objects going from inactive to active are collected, so calling this on a partly active
    // tree does not wake the active part again.
    if (now && !o->activeInHierarchy_) changed.push_back(o);
    o->activeInHierarchy_ = now;
  }
}

void World::runActivation(const std::vector<GameObject*>& changed) {
  for (GameObject* o : changed) {
    // An earlier callback in this same pass may have deactivated or destroyed the object.
    if (!o->activeInHierarchy_ || !o->isAlive()) continue;
    // A component added by a callback was already activated through componentAttached, so the walk
    // stops at the count taken beforehand. Access by index survives growth of the vector.
    const std::size_t n = o->components_.size();
    for (std::size_t i = 0; i < n && i < o->components_.size(); ++i) {
      if (!o->activeInHierarchy_) break;
      activateComponent(*o->components_[i]);
    }
  }
}

// Flags change for the whole subtree before the first onDisable, so a callback sees its relatives
// already inactive.
void World::onDeactivated(GameObject& root) {
  std::vector<GameObject*> all;
  collectSubtree(root, all);
  std::vector<GameObject*> changed;
  for (GameObject* o : all) {
    const bool now = o->computeActiveInHierarchy();
    if (!now && o->activeInHierarchy_) changed.push_back(o);
    o->activeInHierarchy_ = now;
  }
  for (GameObject* o : changed) {
    const std::size_t n = o->components_.size();
    for (std::size_t i = 0; i < n && i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      deactivateComponent(c);
      // Coroutines end with the deactivation, whereas cancelCalls is left to destruction.
      if (auto* b = dynamic_cast<Behaviour*>(&c)) scheduler_.stopCoroutines(*b);
    }
  }
}

// Copies one object and then its children recursively, recording each original and its copy in
// map. Copied reference fields still point at the originals until instantiateBuilding remaps them.
// Nothing wakes here, since the copies are created as building.
GameObject& World::cloneHierarchy(const GameObject& original, Transform* parent,
                                  std::unordered_map<const Object*, Object*>& map) {
  GameObject& copy = createBuilding(original.name());
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  map[&original] = &copy;
  // The parent is set first; the local pose is then written relative to it, so a copy under
  // another parent keeps its local offsets rather than its world position.
  if (parent) copy.transform_.setParent(parent, false);
  copy.transform_.setLocalPosition(original.transform_.localPosition());
  copy.transform_.setLocalRotation(original.transform_.localRotation());
  copy.transform_.setLocalScale(original.transform_.localScale());
  for (const auto& c : original.components_) {
    if (c->destroyed_) continue;
    // Looks up the dynamic type. Without a registered factory the component is logged and left
    // out, while the rest of the object is still copied.
    const TypeInfo* info = TypeRegistry::instance().find(typeid(*c));
    if (!info || !info->create) {
      log::error("instantiate: component of '" + original.name() + "' is not a registered type; it is not copied");
      continue;
    }
    std::unique_ptr<Component> nc = info->create();
    for (const FieldInfo* f : info->allFields()) f->type->copy(f->address(c.get()), f->address(nc.get()));
    nc->enabled_ = c->enabled_;
    map[c.get()] = nc.get();
    // Owner and hooks must be in place before registerComponent, which sorts by the owner's id and
    // picks hook lists by the mask.
    nc->owner_ = &copy;
    if (auto* b = dynamic_cast<Behaviour*>(nc.get())) b->hooks_ = info->hooks;
    copy.components_.push_back(std::move(nc));
    registerComponent(*copy.components_.back());
  }
  for (Transform* child : original.transform_.children()) cloneHierarchy(child->gameObject(), &copy.transform_, map);
  return copy;
}

GameObject& World::instantiate(const GameObject& original) {
  return instantiate(original, original.transform().position(), original.transform().rotation(), nullptr);
}

GameObject& World::instantiateBuilding(const GameObject& original, Transform* parent) {
  std::unordered_map<const Object*, Object*> map;
  GameObject& copy = cloneHierarchy(original, parent, map);
  // A separate pass after the whole tree is copied, because a field may refer to an object that is
  // copied later than its holder. The type lookup succeeds here, as cloneHierarchy copies
  // registered types only.
  for (auto& [from, to] : map) {
    auto* c = dynamic_cast<Component*>(to);
    if (!c) continue;
    const TypeInfo* info = TypeRegistry::instance().find(typeid(*c));
    for (const FieldInfo* f : info->allFields()) remapRefs(f->address(c), *f->type, map);
  }
  return copy;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
  GameObject& copy = instantiateBuilding(original, parent);
  // Named before activation, so awake already sees the name with the suffix.
  copy.setName(original.name() + "(Clone)");
  activateBuilt({&copy});
  return copy;
}

GameObject& World::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  GameObject& copy = instantiateBuilding(original, parent);
  copy.setName(original.name() + "(Clone)");
  // This is a world pose, so it is applied after parenting. Anchors are placed later, in
  // activateBuilt, and may still move the copy.
  copy.transform_.setPositionAndRotation(position, rotation);
  activateBuilt({&copy});
  return copy;
}

// Queues the target; callbacks and freeing wait for processDestroys. Null or dead targets are
// ignored, and a repeated request is harmless because the second finds the target already gone or
// marked.
void World::destroy(Object* target, float delaySeconds) {
  if (!target || !target->isAlive()) return;
  if (auto* o = dynamic_cast<GameObject*>(target); o && o->isTemplate_) {
    log::error("destroy: '" + o->name() + "' is a template and stays loaded");
    return;
  }
  // Due on game time: at time 10 a delay of 0.5 is due at 10.5, and a pause postpones it. Zero and
  // negative delays go straight to the queue.
  if (delaySeconds > 0.0f) {
    delayedDestroy_.push_back({Ref<Object>(target), time_.time + delaySeconds});
    return;
  }
  pendingDestroy_.emplace_back(target);
}

void World::dontDestroyOnLoad(GameObject& object) {
  // The mark goes on the whole tree from its root, as replaceScene decides by looking at roots.
  GameObject& root = object.transform().root().gameObject();
  std::vector<GameObject*> all;
  collectSubtree(root, all);
  for (GameObject* o : all) o->persistent_ = true;
}

// Takes the object out of use without freeing it. Callers set structureDirty_ afterwards,
// otherwise processDestroys would skip the cleanup.
void World::finishObject(GameObject& o) {
  // Out of the name lists at the next processDestroys, so that finishing many objects of one name costs one sweep.
  staleNames_.push_back(&byName_[o.name()]);
  unlist(o);
  for (auto& c : o.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      scheduler_.cancelCalls(*b);
      scheduler_.stopCoroutines(*b);
    }
    if (!o.isTemplate_) markComponentGone(*c);
    c->destroyed_ = true;
    c->markDead();
  }
  o.markDead();
}

// Runs the exit callbacks of a whole subtree. Marking every object first hides them from lookups
// and makes a nested destroyNow on one of them return at once.
void World::destroyNow(GameObject& o) {
  if (o.destroyQueued_) return;
  std::vector<GameObject*> all;
  collectSubtree(o, all);
  for (GameObject* g : all) g->destroyQueued_ = true;
  // Disable first (as a deactivation would), then destroy, then forget.
  if (o.activeInHierarchy_) {
    // Lowered across the subtree before the first onDisable, so enabling a component from a
    // callback cannot wake it again.
    for (GameObject* g : all) g->activeInHierarchy_ = false;
    for (GameObject* g : all)
      for (std::size_t i = 0; i < g->components_.size(); ++i) {
        Component& c = *g->components_[i];
        deactivateComponent(c);
        if (auto* b = dynamic_cast<Behaviour*>(&c)) scheduler_.stopCoroutines(*b);
      }
  }
  // Starts after the whole subtree has been disabled. Components that never awoke get no
  // onDestroy, and nothing is marked dead until all these callbacks are done, so they can still
  // reach each other.
  for (GameObject* g : all)
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.awoken_ && !c.destroyed_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    }
  for (GameObject* g : all) finishObject(*g);
  // Unlink from a surviving parent without the activation rules of setParent: the object is already gone.
  if (Transform* p = o.transform_.parent_) {
    std::erase(p->children_, &o.transform_);
    o.transform_.parent_ = nullptr;
  }
  structureDirty_ = true;
}

// Removes one component while its object lives on. The memory stays with the object until
// processDestroys, so loops over components_ are not disturbed.
void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  deactivateComponent(c);
  if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    scheduler_.cancelCalls(*b);
    scheduler_.stopCoroutines(*b);
  }
  markComponentGone(c);
  c.destroyed_ = true;
  c.markDead();
  structureDirty_ = true;
}

// Runs the queued destructions, then sweeps the lists and frees memory. The order matters: lists
// that inspect dead objects or components must be cleaned while those still exist.
void World::processDestroys() {
  while (!pendingDestroy_.empty()) {
    // Callbacks may queue more destructions, so a batch is moved out and the loop repeats until
    // the queue stays empty.
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (Ref<Object>& r : batch) {
      Object* target = r.get();
      if (!target) continue;
      if (auto* o = dynamic_cast<GameObject*>(target)) {
        destroyNow(*o);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        destroyComponentNow(*c);
      }
    }
  }
  if (!structureDirty_) return;
  structureDirty_ = false;
  // Finished objects leave their name lists before they are freed.
  std::sort(staleNames_.begin(), staleNames_.end());
  // Finishing a hundred objects of one name records the same list a hundred times; removing
  // duplicates leaves one sweep.
  staleNames_.erase(std::unique(staleNames_.begin(), staleNames_.end()), staleNames_.end());
  for (std::vector<GameObject*>* list : staleNames_)
    std::erase_if(*list, [](const GameObject* g) { return !g->isAlive(); });
  staleNames_.clear();
  const auto firstGap = std::find(objects_.begin(), objects_.end(), nullptr);
  if (firstGap != objects_.end()) {
    const auto from = static_cast<std::size_t>(firstGap - objects_.begin());
    // Closes the gaps in order: A, null, B, null, C becomes A, B, C, and B and C get slots 1 and
    // 2. Entries before the first gap keep their slots.
    objects_.erase(std::remove(firstGap, objects_.end(), nullptr), objects_.end());
    for (std::size_t i = from; i < objects_.size(); ++i) objects_[i]->worldSlot_ = i;
  }
  compactLists();
  for (auto& o : owned_)
    if (o && o->isAlive())
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  // Free dead objects children first, so no transform outlives the parent it points at.
  std::vector<std::unique_ptr<GameObject>> dead;
  // Dead objects are moved out of owned_ first, so their destructors run when the owner list is
  // already consistent.
  std::erase_if(owned_, [&](std::unique_ptr<GameObject>& o) {
    if (o->isAlive()) return false;
    dead.push_back(std::move(o));
    return true;
  });
  // All links among the dead are cut before the first one is freed.
  for (auto& d : dead) {
    d->transform_.parent_ = nullptr;
    d->transform_.children_.clear();
  }
  dead.clear();
}

void World::clear() {
  // Persistent objects go too, because rootObjects does not filter them. It returns a copy, so
  // destroyNow can null entries of objects_ during the loop.
  for (GameObject* o : rootObjects()) destroyNow(*o);
  pendingDestroy_.clear();
  processDestroys();
  scheduler_.clear();
  pendingStart_.clear();
  delayedDestroy_.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Lookups

GameObject* World::find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  // The search starts at position 1 so that a leading slash does not count. "Door" matches at any
  // depth, "/Door" matches roots only, and "Ship/Deck/Door" splits into root "Ship" and rest
  // "Deck/Door".
  const std::size_t slash = nameOrPath.find('/', 1);
  if (nameOrPath.front() == '/' || slash != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    const std::size_t s = path.find('/');
    const std::string_view rootName = path.substr(0, s);
    const std::string_view rest = s == std::string_view::npos ? std::string_view{} : path.substr(s + 1);
    auto it = byName_.find(rootName);
    if (it == byName_.end()) return nullptr;
    // Several roots may share the name; if the rest of the path fails under one, the next is
    // tried.
    for (GameObject* o : it->second) {
      if (o->transform().parent() || !o->activeInHierarchy() || o->destroyQueued_) continue;
      Transform* t = rest.empty() ? &o->transform() : o->transform().find(rest);
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
  }
  auto it = byName_.find(nameOrPath);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy() && !o->destroyQueued_) return o;
  return nullptr;
}

// Takes a plain name, not a path: a slash is treated as part of the name. Objects still being
// built can be returned as well.
GameObject* World::findIncludingInactive(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->destroyQueued_) return o;
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  // Entries may be null between a destruction and the next processDestroys.
  for (GameObject* o : objects_)
    if (o && o->activeInHierarchy() && !o->destroyQueued_ && o->tag() == tag) return o;
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (o && o->activeInHierarchy() && !o->destroyQueued_ && o->tag() == tag) out.push_back(o);
  return out;
}

std::vector<GameObject*> World::rootObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (o && !o->transform().parent() && !o->destroyQueued_) out.push_back(o);
  return out;
}

bool World::sendMessage(GameObject& target, const std::string& op, const std::string& arg) {
  return named::send(target, op, arg, "message") > 0;
}

bool World::firstWarning(std::uint64_t objectId, std::string_view key) const {
  // True the first time a key is seen: object 42 with key "x" is stored as "42|x". replaceScene
  // empties the set, so a warning can appear once more in the next scene.
  return warnings_.insert(std::to_string(objectId) + "|" + std::string(key)).second;
}

// The raw list, with inactive objects and possibly dead ones not yet swept. It can also be empty
// rather than null, as a rename or sweep leaves the entry in byName_.
const std::vector<GameObject*>* World::objectsNamed(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

void World::reportMissingPartner(std::string_view objectName, const std::type_info& type, bool objectFound) const {
  std::string typeName;
  if (const TypeInfo* t = TypeRegistry::instance().find(type)) {
    typeName = t->name;
  } else {
    int status = 0;
    // The demangled name is allocated with malloc and must be freed here; free accepts the null
    // left by a failure.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    typeName = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
  }
  // Id 0 stands for no particular object, so the warning is given once per name and type.
  if (!firstWarning(0, "partner:" + std::string(objectName) + ":" + typeName)) return;
  log::warning(objectFound
                   ? "partner '" + std::string(objectName) + "': no active object of that name has a " + typeName
                   : "partner '" + std::string(objectName) + "' (" + typeName + "): no active object of that name");
}

// ---------------------------------------------------------------------------------------------------------------
// Scenes and templates

void World::loadScene(const std::string& name) {
  if (!sceneSource_) {
    log::error("loadScene('" + name + "'): no scene source");
    return;
  }
  // Resolved now, so a wrong name is reported at the call and leaves an earlier request in place.
  const std::string canonical = sceneSource_->canonicalSceneName(name);
  if (canonical.empty()) {
    log::error("loadScene: there is no scene named '" + name + "'");
    return;
  }
  // The change itself happens at the end of frame(). A later valid call in the same frame replaces
  // this one.
  pendingScene_ = canonical;
}

void World::replaceScene(const std::string& canonical, std::vector<GameObject*> roots) {
  // The new scene is already built (and checked); only now does the old one go.
  for (GameObject* r : roots) r->activeInHierarchy_ = false;
  // Despite its name, keep collects the old roots that are destroyed below: those that are neither
  // roots of the new scene nor persistent.
  std::vector<GameObject*> keep;
  for (GameObject* o : rootObjects())
    if (std::find(roots.begin(), roots.end(), o) == roots.end() && !o->persistent()) keep.push_back(o);
  // Systems hear of the unloading while the old objects still exist, and of the new scene after
  // its awakes have run.
  for (auto& s : systems_) s->sceneUnloading(*this);
  for (GameObject* o : keep) destroyNow(*o);
  processDestroys();
  sceneName_ = canonical;
  warnings_.clear();
  log::info("scene '" + canonical + "' loaded");
  // Woken after the old scene is gone, so lookups in awake find new or persistent objects and no
  // leftovers of the same name.
  activateBuilt(roots);
  for (auto& s : systems_) s->sceneLoaded(*this, canonical);
}

// Builds beside the running scene and replaces it on success only. After a failure the partly
// built roots are discarded and the old scene continues. error may be null.
bool World::loadSceneNow(const std::string& name, std::string* error) {
  std::string err;
  if (!sceneSource_) {
    err = "no scene source";
  } else {
    const std::string canonical = sceneSource_->canonicalSceneName(name);
    if (canonical.empty()) {
      err = "there is no scene named '" + name + "'";
    } else {
      std::vector<GameObject*> roots;
      if (sceneSource_->buildScene(*this, canonical, roots, err)) {
        replaceScene(canonical, std::move(roots));
        return true;
      }
      discardBuilt(roots);
    }
  }
  log::error("scene load failed: " + err);
  if (error) *error = err;
  return false;
}

std::shared_ptr<SceneLoadOperation> World::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  const std::string canonical = sceneSource_ ? sceneSource_->canonicalSceneName(name) : std::string{};
  if (canonical.empty()) {
    // The operation comes back already finished, so the caller never gets null. completed is not
    // invoked, as the caller had no chance to set it.
    op->failed = true;
    op->isDone = true;
    op->error = "there is no scene named '" + name + "'";
    log::error("loadSceneAsync: " + op->error);
    return op;
  }
  auto pending = std::make_shared<PendingAsyncScene>();
  pending->op = op;
  pending->canonical = canonical;
  // The worker holds this raw pointer, so the scene source must outlive the read. prepareScene is
  // not given the World; objects are created later on the polling thread by buildPrepared.
  SceneSource* source = sceneSource_;
  pending->future = std::async(
      std::launch::async, [source, canonical, pending]() { return source->prepareScene(canonical, pending->error); });
  asyncScenes_.push_back(pending);
  return op;
}

GameObject* World::loadTemplate(const std::string& address, std::string* error) {
  std::string err;
  GameObject* t = templateFor(address, err);
  if (!t) {
    log::error("template '" + address + "' could not be loaded: " + err);
    if (error) *error = err;
  }
  return t;
}

// Returns the cached template or builds it. Failures are not cached, so the next request tries
// again.
GameObject* World::templateFor(const std::string& address, std::string& err) {
  auto it = templates_.find(address);
  if (it != templates_.end()) return it->second;
  err = "no scene source";
  // A template that (through others) contains an instance of itself would never finish building.
  if (std::find(templatesBuilding_.begin(), templatesBuilding_.end(), address) != templatesBuilding_.end()) {
    err = "it contains an instance of itself";
    return nullptr;
  }
  // A stack of addresses under construction, since buildTemplate may come back here for nested
  // ones. If A contains B and B contains A, the stack is A, B when A is asked for again, and that
  // request fails.
  templatesBuilding_.push_back(address);
  GameObject* t = sceneSource_ ? sceneSource_->buildTemplate(*this, address, err) : nullptr;
  templatesBuilding_.pop_back();
  if (t) templates_[address] = t;
  return t;
}

// Delivered by the next pollAsync, not inside this call. done receives null when the template
// cannot be loaded.
void World::instantiateAsync(const std::string& address, std::function<void(GameObject*)> done) {
  asyncTemplates_.push_back(std::make_shared<PendingTemplate>(PendingTemplate{address, std::move(done), {}}));
}

void World::instantiateAsyncHandled(const std::string& address,
                                    std::function<void(GameObject*, const std::string&)> done) {
  asyncTemplates_.push_back(std::make_shared<PendingTemplate>(PendingTemplate{address, {}, std::move(done)}));
}

void World::pollAsync() {
  // Completions are delivered at a fixed point of the frame after the request (waiting for the reader if it is
  // not finished), so a run with the same inputs gives the same frames.
  auto templates = std::move(asyncTemplates_);
  // Requests made by the callbacks below land in this emptied list and wait for the next poll.
  asyncTemplates_.clear();
  for (auto& t : templates) {
    if (!t->handled) {
      GameObject* tmpl = loadTemplate(t->address);
      GameObject* made = tmpl ? &instantiate(*tmpl) : nullptr;
      if (t->done) t->done(made);
      continue;
    }
    // The caller decides what a failure means; a copy that met bad data while it woke up is taken away whole.
    std::string err;
    GameObject* made = nullptr;
    {
      DataErrorCapture capture;
      GameObject* tmpl = templateFor(t->address, err);
      if (tmpl) made = &instantiate(*tmpl);
      // A reported data error counts as failure even if a copy was made. The copy is just queued
      // here; frame() calls processDestroys right after pollAsync, before update runs.
      if (capture.first()) {
        err = *capture.first();
        if (made) destroy(made);
        made = nullptr;
      }
    }
    // Called after the capture's scope has ended, so errors raised by the callback are not taken
    // for errors of the copy.
    t->handled(made, made ? std::string() : err);
  }
  for (auto it = asyncScenes_.begin(); it != asyncScenes_.end();) {
    PendingAsyncScene& p = **it;
    // get() blocks until the worker is done and rethrows what it threw. read keeps it from being
    // called again while activation is held back.
    if (!p.read) {
      p.prepared = p.future.get();
      p.read = true;
      p.op->progress = 0.9f;
    }
    // A held scene stays queued at progress 0.9, and later entries may go ahead of it.
    if (!p.op->allowSceneActivation) {
      ++it;
      continue;
    }
    std::vector<GameObject*> roots;
    std::string err = p.error;
    const bool ok = p.prepared && sceneSource_->buildPrepared(*this, p.prepared, roots, err);
    // Copied out because the erase may free the entry p refers to. Erasing before replaceScene
    // also keeps callbacks that request another scene from meeting this one, and the break below
    // means the iterator is not used after they run.
    auto op = p.op;
    const std::string canonical = p.canonical;
    it = asyncScenes_.erase(it);
    if (ok) {
      replaceScene(canonical, std::move(roots));
      op->progress = 1.0f;
      op->isDone = true;
    } else {
      discardBuilt(roots);
      op->failed = true;
      op->isDone = true;
      op->error = err;
      log::error("scene '" + canonical + "' failed to load: " + err);
    }
    // Called for success and failure alike; the receiver has to look at failed.
    if (op->completed) op->completed();
    break;  // one scene change per frame
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Frame

void World::flushStarts() {
  // Repeats because a start may create components that queue starts of their own; they run in this
  // same flush.
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Ref<Component>& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      // Cleared before the check, so a component skipped as disabled can be queued again later.
      c->startQueued_ = false;
      // A component disabled before its start gets it when it is next enabled (activateComponent queues it).
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      guarded(*c, "start", [&] { c->start(); });
    }
  }
}

// The hook number selects the list and must match fn: 0 fixedUpdate, 1 update, 2 lateUpdate, 3
// onGui. Starts are flushed first, so a component created in update has its start before
// lateUpdate.
void World::runPhase(int hook, void (Behaviour::*fn)(), const char* hookName) {
  flushStarts();
  const bool gui = hook == 3;
  const std::vector<Behaviour*>& list = hookLists_[hook];
  // Behaviours added during the phase wait for the next one (they have not started yet anyway).
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (!b->started_ || !b->isActiveAndEnabled()) continue;
    if (gui)
      for (auto& s : systems_) s->beforeBehaviourGui(*this, *b);
    guarded(*b, hookName, [&] { (b->*fn)(); });
  }
  // Destroyed behaviours leave the list here, after the walk, so no index shifted during it.
  processDestroys();
}

void World::frame(float unscaledDt) {
  // Restored at the end, so a frame of one world can run inside code of another.
  World* saved = gCurrent;
  gCurrent = this;
  ++time_.frameCount;
  // Negative input becomes 0 and long hitches are cut: with a maximum of 0.1, a 0.5 second stall
  // counts as 0.1. The unscaled and realtime clocks advance by this limited value too.
  const float dt = std::clamp(unscaledDt, 0.0f, time_.maximumDeltaTime);
  // A scale of 0 pauses game time: update still runs, with a deltaTime of 0. Negative scales count
  // as 0.
  const float scale = std::max(0.0f, time_.timeScale);
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup += dt;
  const float scaled = dt * scale;
  // Kept apart because time_.time is overwritten with step times in the loop below.
  const double frameTime = time_.time + scaled;

  for (auto& s : systems_) s->beginFrame(*this);
  pollAsync();
  processDestroys();

  // Fixed steps catch the simulated time up with the game time.
  const double fixedDt = time_.fixedDeltaTime;
  // With a step of 0.02, fixedTime 1.00 and frameTime 1.05, steps run for 1.02 and 1.04, and the
  // remaining 0.01 waits for a later frame. The small tolerance keeps rounding from delaying a
  // step that is exactly due.
  while (time_.fixedTime + fixedDt <= frameTime + 1e-7) {
    time_.inFixedStep = true;
    ++time_.fixedStepCount;
    // During a step both time and deltaTime show the fixed clock, so code in fixedUpdate reads
    // step values; the frame's values are set after the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.time = time_.fixedTime + fixedDt;
    runPhase(0, &Behaviour::fixedUpdate, "fixedUpdate");
    scheduler_.runFixedStep();
    processDestroys();
    for (auto& s : systems_) {
      s->fixedStep(*this, time_.fixedDeltaTime);
      // Cleaned up after each system, so the next one does not meet objects its predecessor
      // destroyed.
      processDestroys();
    }
    time_.fixedTime += fixedDt;
    time_.inFixedStep = false;
  }

  time_.time = frameTime;
  time_.deltaTime = scaled;
  runPhase(1, &Behaviour::update, "update");

  // Delayed destructions and named calls run on game time.
  for (auto& d : delayedDestroy_)
    if (d.due <= time_.time + 1e-6 && d.target) pendingDestroy_.push_back(d.target);
  // Uses the same due test as the loop above, so what was queued leaves the list, along with
  // entries whose target has died in the meantime.
  std::erase_if(delayedDestroy_, [&](const DelayedDestroy& d) { return !d.target || d.due <= time_.time + 1e-6; });
  scheduler_.runFrame(time_.time, time_.realtimeSinceStartup);
  processDestroys();
  for (auto& s : systems_) s->afterUpdate(*this);
  processDestroys();

  runPhase(2, &Behaviour::lateUpdate, "lateUpdate");

  for (auto& s : systems_) s->beginGui(*this);
  runPhase(3, &Behaviour::onGui, "onGui");
  for (auto& s : systems_) s->endGui(*this);
  processDestroys();

  for (auto& s : systems_) s->render(*this);
  for (auto& s : systems_) s->endFrame(*this);

  // Scenes change after rendering, so no phase of a frame is split between two scenes.
  if (!pendingScene_.empty()) {
    const std::string next = std::move(pendingScene_);
    // Emptied before loading, so a loadScene call made while the new scene wakes up is kept for
    // the end of the next frame.
    pendingScene_.clear();
    loadSceneNow(next);
  }
  // If no world was current before, this one stays current.
  gCurrent = saved ? saved : this;
}

}  // namespace qm
