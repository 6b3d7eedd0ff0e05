#pragma once
// A handle to a component seen through an interface it implements, for calling a partner whose type is defined in
// a higher layer (the flight model telling the mission manager that the mission is lost). Like Ref<T> it tests as
// empty once the component is destroyed; it holds the component's handle and the I* found by a cross-cast.
//
//   qm::PartnerRef<MissionHost> missions = world().findPartner<MissionHost>("Missions");  // once, at creation
//   if (missions) missions->LostMission();
//   qm::PartnerRef<SirenSwitch> siren = qm::PartnerRef<SirenSwitch>::on(sirenObject);    // an object given by data
//   player->myRescueHeli = this;                      // from a component whose class implements the interface

#include <cstddef>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {

template <class I>
class PartnerRef {
 public:
  PartnerRef() = default;
  PartnerRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  /// Holds `c` when it implements I; empty otherwise (or when c is null).
  explicit PartnerRef(Component* c) { assign(c); }
  /// A component whose class implements I (checked at compile time).
  template <class T>
  requires(std::is_base_of_v<Component, T>&& std::is_convertible_v<T*, I*>)
      PartnerRef(T* c) {  // NOLINT(google-explicit-constructor)
    assign(c);
  }
  /// The first live component of `object` that implements I; empty when the object is null or has none.
  static PartnerRef on(const GameObject* object) {
    PartnerRef r;
    if (object)
      for (Component* c : object->components())
        if (dynamic_cast<I*>(c)) {
          r.assign(c);
          break;
        }
    return r;
  }

  /// The interface, or nullptr once the component is destroyed (or when the handle was never set).
  I* get() const { return component_ ? interface_ : nullptr; }
  I* operator->() const { return get(); }
  I& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// The component behind the interface (nullptr once destroyed).
  Component* component() const { return component_.get(); }

  void assign(Component* c) {
    I* i = c ? dynamic_cast<I*>(c) : nullptr;
    component_ = i ? c : nullptr;
    interface_ = i;
  }
  void reset() { assign(nullptr); }
  PartnerRef& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

 private:
  Ref<Component> component_;
  I* interface_ = nullptr;
};

}  // namespace qm
