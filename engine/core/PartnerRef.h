#pragma once
// A handle to a component seen through an interface it implements, for partners whose class lives in a part of the
// game the caller does not include (the flight model telling the mission manager that the mission is lost). Like
// Ref<T>, it tests as empty once the component is destroyed; nothing dangles.
//
//   qm::PartnerRef<MissionHost> missions = qm::PartnerRef<MissionHost>::on(world().find("Missions"));
//   if (missions) missions->LostMission();

#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace qm {

template <class I>
class PartnerRef {
 public:
  PartnerRef() = default;
  PartnerRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  /// A component whose class implements I.
  template <class T>
    requires(std::is_base_of_v<Component, T> && std::is_convertible_v<T*, I*>)
  PartnerRef(T* component) {  // NOLINT(google-explicit-constructor)
    if (component) {
      interface_ = component;
      life_ = component->lifeToken();
    }
  }
  /// The component itself, when it implements I (empty otherwise).
  explicit PartnerRef(Component* component) {
    if (I* i = dynamic_cast<I*>(component)) {
      interface_ = i;
      life_ = component->lifeToken();
    }
  }
  /// The first live component of `object` that implements I; empty when the object is null or has none.
  static PartnerRef on(const GameObject* object) {
    PartnerRef r;
    I* found = object ? object->getComponent<I>() : nullptr;
    if (found) {
      r.interface_ = found;
      r.life_ = dynamic_cast<Component*>(found)->lifeToken();
    }
    return r;
  }

  /// The partner, or nullptr once its component is destroyed (or when none was found).
  I* get() const { return life_ && life_->alive ? interface_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  I* interface_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace qm
