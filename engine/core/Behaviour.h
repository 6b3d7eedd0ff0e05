#pragma once
// A component with game code: frame and physics hooks, named calls, coroutines and contact callbacks.
//
// Each frame: input poll -> zero or more fixed steps (each: fixedUpdate of every behaviour, one physics step, then
// trigger and collision callbacks) -> update -> named calls and coroutines -> lateUpdate -> onGui -> render.
// Hooks run only while the behaviour is active and enabled and after its start. Within a hook, Time::deltaTime is the
// fixed step (0.02 s) inside fixedUpdate and the scaled frame time elsewhere.
//
// A behaviour is called only for the frame and physics hooks its type overrides (found at compile time from the
// type, see hookMaskOf), so hundreds of cars with only an update cost nothing in the other phases. Overrides must be
// public or protected (a private override does not compile); a `final` behaviour type is called for every hook.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace qm {

struct Collision;
class Collider;

/// One bit per frame or physics hook.
enum HookBit : std::uint8_t {
  kHookFixedUpdate = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  kHookOnGui = 8,
  kAllHooks = 15,
};

class Behaviour : public Component {
 public:
  /// Calls the registered operation `op` once, `delaySeconds` of game time from now (scaled time; a pause stops
  /// it). An operation that is not registered is logged and nothing is scheduled.
  void invoke(const std::string& op, float delaySeconds);
  /// Calls `op` after `delaySeconds`, then every `repeatSeconds`.
  void invokeRepeating(const std::string& op, float delaySeconds, float repeatSeconds);
  /// Cancels every pending named call of this behaviour.
  void cancelInvoke();
  void cancelInvoke(const std::string& op);
  bool isInvoking() const;
  bool isInvoking(const std::string& op) const;

  /// Runs the coroutine now up to its first wait; it lives until it ends, the object is deactivated or destroyed,
  /// or it is stopped.
  CoroutineId startCoroutine(Coroutine routine);
  void stopCoroutine(CoroutineId id);
  void stopAllCoroutines();

 protected:
  friend class World;
  virtual void fixedUpdate() {}  ///< each fixed step, before the physics step
  virtual void update() {}       ///< each frame, after the fixed steps
  virtual void lateUpdate() {}   ///< each frame, after update, named calls and coroutines
  virtual void onGui() {}        ///< each frame, to draw immediate-mode GUI

 public:
  // Contact callbacks, delivered after each physics step to the behaviours on the collider's own object and, if
  // different, on its body's object. Also while the behaviour is disabled (as long as its object is active).
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  /// `other` is the collider on the far side of the pair.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}

 private:
  friend class GameObject;
  std::uint8_t hooks_ = kAllHooks;  // the hooks the world calls, set when the behaviour joins an object
};

namespace detail {

// Names the hooks through a class derived from T, where protected overrides are accessible. &Probe::update has the
// type void (X::*)() with X the class whose override is found, so it is Behaviour's own exactly when T and its bases
// leave the hook alone.
template <class T>
struct HookProbe : T {
  static constexpr std::uint8_t mask() {
    using Plain = void (Behaviour::*)();
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&HookProbe::fixedUpdate), Plain>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&HookProbe::update), Plain>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&HookProbe::lateUpdate), Plain>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&HookProbe::onGui), Plain>) m |= kHookOnGui;
    return m;
  }
};

}  // namespace detail

/// The hooks (HookBit) component type T overrides: none for a plain component, all for a final behaviour type
/// (it cannot be probed).
template <class T>
constexpr std::uint8_t hookMaskOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>)
    return 0;
  else if constexpr (std::is_final_v<T>)
    return kAllHooks;
  else
    return detail::HookProbe<T>::mask();
}

}  // namespace qm
